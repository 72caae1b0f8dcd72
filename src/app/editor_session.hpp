#pragma once
// One session of the editor as an interactive program runs it: the program
// entry with the command line as the editor takes it, and, when the session ends without Alt-X (the terminal hung up, the window
// was closed, the editor was told to stop), the unsaved track kept in a
// rescue track.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core { struct Editor; }

namespace app {

// The rescue track written, if the session left one.
// `arguments` as take_command_line made them.
std::optional<std::string_view> run_session(core::Editor& e, const std::vector<std::string>& arguments);

}  // namespace app
