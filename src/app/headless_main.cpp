// trkedit-headless: the editor on the emulated PC with a script for its
// keyboard and mouse; at the end it prints what the screen shows.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "additions/session.hpp"
#include "additions/watched_dos.hpp"
#include "app/command_line.hpp"
#include "app/headless/block_report.hpp"
#include "app/headless/guide_report.hpp"
#include "app/headless/dump.hpp"
#include "app/headless/output_file.hpp"
#include "app/headless/script.hpp"
#include "app/headless/script_front_end.hpp"
#include "app/headless/script_run.hpp"
#include "app/headless/script_text.hpp"
#include "app/help_or_version.hpp"
#include "app/message_line.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/run_outcome.hpp"
#include "platform/host/stop_signals.hpp"
#include "platform/pc/pc.hpp"

namespace {

constexpr int usage_error = 2;

constexpr const char* usage =
    "usage: trkedit-headless [--adapter vga|vga-mono|ega|cga|hercules|mda] [--no-mouse]\n"
    "                        [--keys SCRIPT | --keys-file FILE] [--track-out FILE]\n"
    "                        [--blocks-out FILE] [--guide-out FILE]\n"
    "                        [--] [EDITOR ARGUMENTS...]\n"
    "       trkedit-headless --help | --version\n"
    "Runs the editor on the emulated PC in the current directory with the script\n"
    "as its keyboard and mouse, then prints the screen and the editor's state.\n"
    "A track among the EDITOR ARGUMENTS is given as trkedit gives it: a path to one\n"
    "enters its directory first, a name the shell completed comes as its DOS name.\n"
    "Script tokens, separated by white space (# starts a comment): text is typed\n"
    "character by character; <Enter> <LF> <Esc> <Tab> <Shift-Tab> <Backspace>\n"
    "<Space> <Lt> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del>\n"
    "<F1>..<F10> <Ctrl-Break> <Alt-A>..<Alt-Z> <Ctrl-A>..<Ctrl-Z> <0xHHHH> <Idle>\n"
    "<Click:B,col,row> <Hold:B,col,row,N> <ClickAt:B,x,y> with B one of L R M LR.\n";

struct Options {
    platform::pc::AdapterProfile profile = platform::pc::vga_profile;
    bool mouse = true;
    headless::ScriptText script = headless::ScriptText::of_argument("");
    std::optional<std::string> track_out;
    std::optional<std::string> blocks_out;
    std::optional<std::string> guide_out;   // the guide at the end, as a window of 40 columns shows it
    std::vector<std::string> editor_arguments;
};

int fail(const std::string& message) {
    app::print_message("trkedit-headless", message);
    return usage_error;
}

// What a run leaves beside its dump; false, after a line on standard error,
// when it could not be written.
bool write_file(const std::string& path, headless::OutputKind kind, std::string_view bytes) {
    if (const std::string error = headless::write_output(path, kind, bytes); !error.empty()) {
        app::print_message("trkedit-headless", "cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

// Why an output named `path` is refused before the run: it would land on
// what it must not replace.
std::optional<std::string> output_refused(std::string_view path, headless::OutputKind kind) {
    if (const std::string why = headless::output_refusal(std::string(path), kind); !why.empty()) {
        return "will not write " + std::string(path) + ": " + why;
    }
    return std::nullopt;
}

// Returns an error message, or nothing when the command line is good.
std::optional<std::string> parse(int argc, char** argv, Options& options) {
    int i = 1;
    // The value after an option, if there is one.
    auto value = [&]() -> std::optional<std::string_view> {
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        return std::string_view(argv[++i]);
    };
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.substr(0, 2) != "--") {
            break;  // the editor's own command line begins
        }
        if (arg == "--adapter") {
            const auto name = value();
            const auto profile = name ? platform::pc::profile_named(*name) : std::nullopt;
            if (!profile) {
                return "bad argument: --adapter " + std::string(name.value_or(""));
            }
            options.profile = *profile;
        } else if (arg == "--no-mouse") {
            options.mouse = false;
        } else if (arg == "--keys") {
            const auto script = value();
            if (!script) {
                return "bad argument: --keys needs a script";
            }
            options.script = headless::ScriptText::of_argument(*script);
        } else if (arg == "--keys-file") {
            const auto path = value();
            auto text = path ? headless::ScriptText::of_file(std::string(*path)) : std::nullopt;
            if (!text) {
                return "bad argument: --keys-file " + std::string(path.value_or("")) + ": cannot be read";
            }
            options.script = std::move(*text);
        } else if (arg == "--track-out") {
            const auto path = value();
            if (!path) {
                return "bad argument: --track-out needs a file";
            }
            if (auto refused = output_refused(*path, headless::OutputKind::track)) {
                return refused;
            }
            // Written at the end, after the track's directory was entered.
            options.track_out = std::filesystem::absolute(std::string(*path)).string();
        } else if (arg == "--guide-out") {
            const auto path = value();
            if (!path) {
                return "bad argument: --guide-out needs a file";
            }
            if (auto refused = output_refused(*path, headless::OutputKind::guide)) {
                return refused;
            }
            options.guide_out = std::filesystem::absolute(std::string(*path)).string();
        } else if (arg == "--blocks-out") {
            const auto path = value();
            if (!path) {
                return "bad argument: --blocks-out needs a file";
            }
            if (auto refused = output_refused(*path, headless::OutputKind::block_report)) {
                return refused;
            }
            options.blocks_out = std::filesystem::absolute(std::string(*path)).string();
        } else {
            return "bad argument: " + std::string(arg);
        }
    }
    options.editor_arguments.assign(argv + i, argv + argc);
    return std::nullopt;
}

// The track named first is given as trkedit gives it: its directory
// entered, its listed name. "-n" and the like go to the editor as they are,
// so a script can show what the editor itself does with them. The exit
// status, after a line on standard error, when the run cannot start.
std::optional<int> give_track_as_trkedit(std::vector<std::string>& editor_arguments) {
    if (editor_arguments.empty() || editor_arguments.front().starts_with('-')) {
        return std::nullopt;
    }
    const auto track = app::split_track_path(editor_arguments.front());
    if (!track) {
        return fail("bad argument: '" + editor_arguments.front() + "' names no track");
    }
    std::string error;
    const auto name = app::enter_track(*track, error);
    if (!name) {
        app::print_message("trkedit-headless", error);
        return 1;
    }
    editor_arguments.front() = *name;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = app::answer_help_or_version(argc, argv, "trkedit-headless", usage)) {
        return *status;
    }
    Options options;
    if (const auto error = parse(argc, argv, options)) {
        return fail(*error);
    }
    // The whole script read once before anything runs: a bad token anywhere
    // in it stops the run before the editor touches a file.
    headless::ScriptReader check(options.script.from_start());
    while (check.next()) {
    }
    if (check.bad_token()) {
        return fail("bad token in script: " + *check.bad_token());
    }

    if (const auto status = give_track_as_trkedit(options.editor_arguments)) {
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
    additions::WatchedDos watched(dos);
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
        app::print_message("trkedit-headless", "the game could not be run: " + std::string(reason));
    }
    if (const int signal = platform::host::stop_signal_taken(); signal != 0) {
        return 128 + signal;
    }

    const std::string screen = headless::dump(editor, pc);
    std::fwrite(screen.data(), 1, screen.size(), stdout);

    if (options.track_out &&
        !write_file(*options.track_out, headless::OutputKind::track,
                    std::string_view(reinterpret_cast<const char*>(editor.track.bytes.data()),
                                     editor.track.bytes.size()))) {
        return 1;
    }
    if (options.blocks_out) {
        const std::string report = headless::block_report(session.blocks(), editor);
        if (!write_file(*options.blocks_out, headless::OutputKind::block_report, report)) {
            return 1;
        }
    }
    if (options.guide_out) {
        const std::string report = headless::guide_report(session.guide());
        if (!write_file(*options.guide_out, headless::OutputKind::guide, report)) {
            return 1;
        }
    }
    return 0;
}
