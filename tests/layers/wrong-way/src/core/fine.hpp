#include "shell/cursor.hpp"
#include "platform/services.hpp"
#include "platform/crtc_registers.hpp"
