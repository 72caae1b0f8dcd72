#pragma once
// One session of the editor as an interactive program runs it: the program
// entry with the command line as the editor takes it, and, when the session
// ends without Alt-X (the terminal hung up, the window was closed, the editor
// was told to stop), the unsaved track kept in a rescue track.

#include <optional>
#include <string>
#include <vector>

#include "files/rescue.hpp"

namespace additions { class Session; }
namespace core { struct Editor; }

namespace app {

// The one rescue of a session. However many ways ask for it (a stop while
// the game runs, the session's end, the process's exit), the track is
// written the first time only, and every later ask gets what that gave.
class SessionRescue {
public:
    explicit SessionRescue(core::Editor& e) : e_(e) {}
    const files::RescueResult& keep();
    // What the rescue gave, if it was asked for.
    const std::optional<files::RescueResult>& result() const { return result_; }

private:
    core::Editor& e_;
    std::optional<files::RescueResult> result_;
};

// Runs the session; when it ends without Alt-X, the rescue is kept.
// `arguments` as take_command_line made them. `additions` runs the editor's
// passes with undo, redo and the guide around them.
void run_session(core::Editor& e, additions::Session& additions, SessionRescue& rescue,
                 const std::vector<std::string>& arguments);

}  // namespace app
