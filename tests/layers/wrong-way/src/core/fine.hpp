#include "shell/cursor.hpp"
