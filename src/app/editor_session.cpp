#include "app/editor_session.hpp"

#include "additions/session.hpp"
#include "core/editor.hpp"

namespace app {

const files::RescueResult& SessionRescue::keep() {
    if (!result_) {
        result_ = files::rescue_unsaved_track(e_);
    }
    return *result_;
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
    }
}

}  // namespace app
