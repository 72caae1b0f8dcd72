#include <ncursesw/curses.h>
#include "platform/dos/host_dos.hpp"
#include "app/editor_session.hpp"
