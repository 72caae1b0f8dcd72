#include <SDL2/SDL.h>
  #  include "platform/terminal/page_frame.hpp"
// #include "platform/window/renderer.hpp" in a comment is no include
