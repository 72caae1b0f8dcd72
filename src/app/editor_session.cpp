#include "app/editor_session.hpp"

#include "files/rescue.hpp"
#include "core/editor.hpp"
#include "shell/main_loop.hpp"

namespace app {

std::optional<std::string_view> run_session(core::Editor& e, const std::vector<std::string>& arguments) {
    std::vector<const char*> argv;
    argv.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    shell::run_editor(e, argv);
    if (e.ended) {
        return std::nullopt;
    }
    // The track in memory must not go with the session.
    return files::rescue_unsaved_track(e);
}

}  // namespace app
