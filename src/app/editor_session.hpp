#pragma once
// One session of the editor as an interactive program runs it: the command
// line's track given as the name the editor lists it by, the program entry,
// and, when the session ends without Alt-X (the terminal hung up, the window
// was closed, the editor was told to stop), the unsaved track kept in a
// rescue track.

#include <optional>
#include <string_view>

namespace core { struct Editor; }

namespace app {

// The rescue track written, if the session left one.
std::optional<std::string_view> run_session(core::Editor& e, int argc, char** argv);

}  // namespace app
