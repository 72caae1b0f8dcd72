#include "display/text_page.hpp"
#include "platform/presentation/page_geometry.hpp"
#include <cstdint>
#include "platform/pc/pc.hpp"
#include "platform/front_end.hpp"
