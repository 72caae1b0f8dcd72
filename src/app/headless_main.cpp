// trkedit-headless: the editor on the emulated PC with a script for its
// keyboard and mouse; at the end it prints what the screen shows.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "additions/session.hpp"
#include "additions/watched_dos.hpp"
#include "app/headless/dump.hpp"
#include "app/headless/editor_arguments.hpp"
#include "app/headless/options.hpp"
#include "app/headless/run_outputs.hpp"
#include "app/headless/script.hpp"
#include "app/headless/script_front_end.hpp"
#include "app/headless/script_run.hpp"
#include "app/help_or_version.hpp"
#include "app/message_line.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/replaced_folder.hpp"
#include "platform/dos/run_outcome.hpp"
#include "platform/host/stop_signals.hpp"
#include "platform/pc/pc.hpp"

int main(int argc, char** argv) {
    using headless::program_name;
    if (const auto status = app::answer_help_or_version(argc, argv, program_name, headless::usage)) {
        return *status;
    }
    headless::Options options;
    if (const auto status = headless::parse_options(argc, argv, options)) {
        return *status;
    }
    // The whole script read once before anything runs: a bad token anywhere
    // in it stops the run before the editor touches a file.
    headless::ScriptReader check(options.script.from_start());
    while (check.next()) {
    }
    if (check.bad_token()) {
        return headless::refuse_run("bad token in script: " + *check.bad_token());
    }

    if (const auto status = headless::give_track_as_trkedit(options.editor_arguments)) {
        return *status;
    }
    std::vector<const char*> arguments;
    arguments.reserve(options.editor_arguments.size());
    for (const std::string& argument : options.editor_arguments) {
        arguments.push_back(argument.c_str());
    }

    platform::pc::Pc pc(options.profile, options.mouse);
    headless::ScriptReader script(options.script.from_start());
    headless::ScriptFrontEnd keyboard(pc, [&script] { return script.next(); });
    pc.attach(&keyboard);
    platform::dos::HostDos dos;
    dos.set_front_end(&keyboard);
    platform::dos::ReplacedFolder replaced;
    additions::WatchedDos watched(dos, replaced);
    core::Editor editor(platform::Services{pc, watched});
    additions::Session session(editor, pc.mouse(), watched, &keyboard);
    // A signal that would end the run at once ends it here instead, so a
    // game under way is ended and its private directory removed.
    const platform::host::StopSignals stops(true);
    keyboard.watch_stop();
    headless::run_script(session, pc, keyboard, arguments);
    // The status cells only say ERROR or CANNOT RUN; why is said here.
    if (const std::string_view reason = dos.last_run_failure();
        !reason.empty() && reason != platform::dos::ended_by_stop) {
        app::print_message(program_name, "the game could not be run: " + std::string(reason));
    }
    if (const int signal = platform::host::stop_signal_taken(); signal != 0) {
        return 128 + signal;
    }

    const std::string screen = headless::dump(editor, pc);
    std::fwrite(screen.data(), 1, screen.size(), stdout);
    return headless::write_run_outputs(options, editor, session) ? 0 : 1;
}
