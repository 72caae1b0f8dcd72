#include "app/editor_session.hpp"

#include <string>
#include <vector>

#include "app/track_argument.hpp"
#include "files/rescue.hpp"
#include "core/editor.hpp"
#include "shell/main_loop.hpp"

namespace app {

std::optional<std::string_view> run_session(core::Editor& e, int argc, char** argv) {
    // A track the shell completed ("my track.trk") is given as the name the
    // editor lists it under.
    std::vector<const char*> arguments(argv + 1, argv + argc);
    std::string first;
    if (!arguments.empty()) {
        first = editor_argument(arguments.front());
        arguments.front() = first.c_str();
    }
    shell::run_editor(e, arguments);
    if (e.ended) {
        return std::nullopt;
    }
    // The track in memory must not go with the session.
    return files::rescue_unsaved_track(e);
}

}  // namespace app
