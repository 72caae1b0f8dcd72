#include "app/editor_session.hpp"

#include <algorithm>

#include "additions/session.hpp"
#include "core/editor.hpp"
#include "display/text_page.hpp"
#include "platform/dos/dos_name.hpp"
#include "platform/dos/kept_copies.hpp"

namespace app {
namespace {

// What the kept track is named after: its own file, else the name field.
std::string track_name(const core::Editor& e, const additions::Session& session) {
    if (session.files().has_file()) {
        return session.files().host_name();
    }
    const auto field = e.panel[0].begin() + display::field_first_in_panel;
    std::string name(field, field + display::field_length);
    name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return platform::dos::host_spelling(name);
}

}  // namespace

std::optional<std::filesystem::path> unsaved_folder() {
    const auto state = platform::dos::state_directory();
    return state ? std::optional(*state / "unsaved") : std::nullopt;
}

const additions::RescueResult& SessionRescue::keep() {
    if (!result_) {
        result_ = session_.files().unsaved_now(e_) ? additions::rescue_track(e_) : additions::RescueResult{};
    }
    return *result_;
}

void SessionRescue::keep_on_quit(const std::optional<std::filesystem::path>& folder) {
    if (quit_ || result_ || !session_.files().unsaved_now(e_)) {
        return;
    }
    if (!folder) {
        keep();  // nowhere of the user's own: beside the tracks, rather than lost
        return;
    }
    const platform::dos::KeptCopy copy = platform::dos::keep_copy(*folder, track_name(e_, session_), e_.track.bytes);
    quit_ = QuitKeep{copy.path, copy.failure};
    if (!copy) {
        keep();
    }
}

void run_session(core::Editor& e, additions::Session& additions, SessionRescue& rescue,
                 const std::vector<std::string>& arguments) {
    std::vector<const char*> argv;
    argv.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    additions.run(argv);
    if (!e.ended) {
        // The track in memory must not go with the session.
        rescue.keep();
    } else {
        // A quit is at once, as it always was; the track is kept on the way.
        rescue.keep_on_quit(unsaved_folder());
    }
}

}  // namespace app
