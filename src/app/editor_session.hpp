#pragma once
// One session of the editor as an interactive program runs it: the program
// entry with the command line as the editor takes it, and an unsaved track
// never lost with it. When the session ends without Alt-X (the terminal hung
// up, the window was closed, the editor was told to stop), the track goes to
// a rescue track; when the user quits (Alt-X, Ctrl-Break, Ctrl-C), it is kept
// in the user's state directory, so the game's track list stays clean.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "additions/rescue.hpp"

namespace additions { class Session; }
namespace core { struct Editor; }

namespace app {

// What a quit with unsaved changes did with the track.
struct QuitKeep {
    std::filesystem::path path;  // where it is kept, when it is
    std::string failure;         // else why it could not be kept
};

// The one rescue of a session. However many ways ask for it (a stop while
// the game runs, the session's end, the process's exit), the track is
// written the first time only, and every later ask gets what that gave.
// "Unsaved" is the additions' own meaning, the one the guide shows.
class SessionRescue {
public:
    SessionRescue(core::Editor& e, const additions::Session& session) : e_(e), session_(session) {}
    const additions::RescueResult& keep();
    // What the rescue gave, if it was asked for.
    const std::optional<additions::RescueResult>& result() const { return result_; }

    // After a quit: an unsaved track kept in `folder`'s place for it (the
    // state directory's unsaved/; none: no place, and the rescue track in
    // the track's directory is written instead).
    void keep_on_quit(const std::optional<std::filesystem::path>& folder);
    const std::optional<QuitKeep>& quit_result() const { return quit_; }

private:
    core::Editor& e_;
    const additions::Session& session_;
    std::optional<additions::RescueResult> result_;
    std::optional<QuitKeep> quit_;
};

// $XDG_STATE_HOME/trkedit/unsaved, or the same under ~/.local/state.
std::optional<std::filesystem::path> unsaved_folder();

// Runs the session; when it ends without Alt-X, the rescue is kept, and
// after a quit the unsaved track. `arguments` as take_command_line made
// them. `additions` runs the editor's passes with undo, redo and the guide
// around them.
void run_session(core::Editor& e, additions::Session& additions, SessionRescue& rescue,
                 const std::vector<std::string>& arguments);

}  // namespace app
