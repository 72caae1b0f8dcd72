#pragma once
// The window's title: the track's file, marked while the track in memory
// differs from it, and the program's name, as a desktop's window list shows
// a document.

#include <string>
#include <string_view>

#include "platform/guide_state.hpp"

namespace platform::window {

// "desert.trk - trkedit", "*desert.trk - trkedit" with unsaved changes, the
// program alone while there is no file to name. A character of the host's
// name that no title can show (a control code, a byte that is no UTF-8)
// shows as "?".
std::string window_title(std::string_view program, const GuideState& state);

}  // namespace platform::window
