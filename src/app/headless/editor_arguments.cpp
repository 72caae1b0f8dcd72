/*
 * Swaps a track path at the front of the arguments for the name the editor is to get, entering the
 * track's directory on the way.
 */
#include "app/headless/editor_arguments.hpp"

#include "app/command_line.hpp"
#include "app/headless/options.hpp"
#include "app/message_line.hpp"
#include "app/option_walk.hpp"

namespace headless {

std::optional<int> give_track_as_trkedit(std::vector<std::string>& editor_arguments) {
    if (editor_arguments.empty() || editor_arguments.front().starts_with('-')) {
        return std::nullopt;
    }
    const auto track = app::split_track_path(editor_arguments.front());
    if (!track) {
        // A path without a name is a usage error; a track that cannot be entered gives 1 below.
        return app::refuse_command_line(program_name, app::in_quotes(editor_arguments.front()) + " names no track");
    }
    std::string error;
    const auto name = app::enter_track(*track, error);
    if (!name) {
        app::print_message(program_name, error);
        return 1;
    }
    editor_arguments.front() = *name;
    return std::nullopt;
}

}  // namespace headless
