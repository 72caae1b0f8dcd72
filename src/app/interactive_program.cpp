#include "app/interactive_program.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "additions/session.hpp"
#include "additions/watched_dos.hpp"
#include "app/command_line.hpp"
#include "app/editor_session.hpp"
#include "app/help_or_version.hpp"
#include "app/message_line.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/private_directory.hpp"
#include "platform/dos/replaced_folder.hpp"
#include "platform/dos/run_outcome.hpp"
#include "platform/dos/running_game.hpp"
#include "platform/host/stop_signals.hpp"
#include "platform/pc/pc.hpp"

namespace app {
namespace {

// The --help text: the command line is the same for every interactive
// program, only where it shows the page and how it is left differ.
std::string usage(const InteractiveProgram& program) {
    return std::string("usage: ") + program.name + " [-n | TRACK]\n" +
           "Edits the track files (*.trk) of one directory " + program.shown_in + ".\n" +
           "  (nothing)  start with the list of the tracks here\n"
           "  TRACK      start with that track loaded: a name (city, city.trk, \"my track.trk\")\n"
           "             or a path to one (../tracks/city.trk), whose directory the editor\n"
           "             then works in\n"
           "  -n         start on the screen as it is, loading nothing\n"
           "  --help     show this help\n"
           "  --version  show the version\n" +
           program.quits + "\n";
}

// What a running session leaves for the program's last words.
struct LastWords {
    const char* program;
    const std::string& directory;  // the track's, when the program entered one
    Monitor& monitor;
    platform::dos::HostDos& dos;
    SessionRescue& rescue;
};

// The last words: why the game could not be run, where the track went.
// Once the monitor has given the terminal back. True when the track was lost.
bool tell(const LastWords& words) {
    words.monitor.close();
    if (const std::string_view reason = words.dos.last_run_failure();
        !reason.empty() && reason != platform::dos::ended_by_stop) {
        print_message(words.program, "the game could not be run: " + std::string(reason));
    }
    if (const auto& quit = words.rescue.quit_result()) {
        if (quit->failure.empty()) {
            const std::string path = quit->path.string();
            print_message(words.program, "the track was not saved; it is kept in " + path + " (open it with: " +
                                             words.program + " " + path + ")");
            return false;
        }
        print_message(words.program, "the track could not be kept in the state directory: " + quit->failure);
    }
    const auto& rescued = words.rescue.result();
    if (!rescued) {
        return false;
    }
    switch (rescued->outcome) {
    case additions::RescueResult::Outcome::kept: {
        // Said from where the user typed the command, not from the track's
        // directory the editor worked in.
        const std::string place = words.directory.empty() ? rescued->name
                                  : words.directory == "/"  ? "/" + rescued->name
                                                            : words.directory + "/" + rescued->name;
        print_message(words.program, "the track was not saved; it is kept in " + place);
        return false;
    }
    case additions::RescueResult::Outcome::not_written:
        print_message(words.program, "the track was not saved, and no rescue track could be written here");
        return true;
    case additions::RescueResult::Outcome::nothing_to_keep:
        break;
    }
    return false;
}

// The session under way, for a process that ends through exit() from
// inside it: Xlib does so when the connection to the X server breaks.
const LastWords* running = nullptr;

extern "C" void at_exit() {
    if (const LastWords* words = running) {
        running = nullptr;
        words->rescue.keep();
        // The run's own wait is skipped: the game would outlive the editor.
        platform::dos::end_running_game();
        tell(*words);
    }
}

int run(const EditorStart& start, const InteractiveProgram& program) {
    // What an editor killed during a game left behind goes now, not only at the next run.
    platform::dos::remove_stale_run_directories();
    std::string error;
    const std::unique_ptr<Monitor> monitor = program.open_monitor(error);
    if (!monitor) {
        print_message(program.name, error);
        return 1;
    }
    platform::pc::Pc& machine = monitor->machine();
    // The directory's tidying reads all of it: it waits until the first
    // screen is up, or, for a session that never waited, until its end.
    platform::dos::HostDos dos(platform::dos::Tidying::when_asked);
    dos.set_front_end(&monitor->front_end());
    monitor->front_end().after_shown([&dos] { dos.remove_stale_temporaries(); });
    bool lost = false;
    {
        platform::dos::ReplacedFolder replaced;
        additions::WatchedDos watched{dos, replaced};
        core::Editor editor{platform::Services{machine, watched}};
        additions::Session session{editor, machine.mouse(), watched, &monitor->front_end()};
        session.watch_waits(machine);
        SessionRescue rescue(editor, session);
        // Told to stop while the game runs: the track is kept before the
        // game is asked to end, whatever the game then takes.
        dos.set_stop_hook([&rescue] { rescue.keep(); });
        const LastWords words{program.name, start.directory, *monitor, dos, rescue};
        static const bool registered = std::atexit(at_exit) == 0;
        static_cast<void>(registered);
        struct Running {
            explicit Running(const LastWords& words) { running = &words; }
            Running(const Running&) = delete;
            Running& operator=(const Running&) = delete;
            ~Running() { running = nullptr; }
        } const session_running(words);
        run_session(editor, session, rescue, start.arguments);
        monitor->front_end().after_shown(nullptr);
        dos.remove_stale_temporaries();
        dos.set_stop_hook(nullptr);
        dos.set_front_end(nullptr);
        running = nullptr;
        lost = tell(words);
    }
    if (const int signal = platform::host::stop_signal_taken(); signal != 0) {
        return 128 + signal;
    }
    return lost ? 1 : 0;
}

}  // namespace

int run_interactive(int argc, char** argv, const InteractiveProgram& program) {
    if (const auto status = answer_help_or_version(argc, argv, program.name, usage(program).c_str(), Manual::keys)) {
        return *status;
    }
    EditorStart start;
    if (const auto status = take_command_line(argc, argv, program.name, start)) {
        return *status;
    }
    try {
        return run(start, program);
    } catch (const std::exception& failure) {
        // The monitor has given the terminal back by now.
        print_message(program.name, failure.what());
        return 1;
    }
}

}  // namespace app
