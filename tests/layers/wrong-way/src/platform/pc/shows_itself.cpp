#include "platform/services.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/renderer.hpp"
#include <SDL.h>
#include <curses.h>
#include <vector>
