// trkedit-headless: the editor on the emulated PC with a script for its
// keyboard and mouse; at the end it prints what the screen shows.

#include <cerrno>
#include <cstdio>
#include <cstring>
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
#include "app/option_walk.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/replaced_folder.hpp"
#include "platform/dos/run_outcome.hpp"
#include "platform/host/stop_signals.hpp"
#include "platform/pc/pc.hpp"

namespace {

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
    Options() = default;
    // Stays where main made it: the script may view `keys`.
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    platform::pc::AdapterProfile profile = platform::pc::vga_profile;
    bool mouse = true;
    std::string keys;  // the last --keys
    headless::ScriptText script = headless::ScriptText::of_argument("");
    std::optional<std::string> track_out;
    std::optional<std::string> blocks_out;
    std::optional<std::string> guide_out;   // the guide at the end, as a window of 40 columns shows it
    std::vector<std::string> editor_arguments;
};

int fail(const std::string& message) {
    app::print_message("trkedit-headless", message);
    return app::usage_error_status;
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

// The options, as --help gives them.
constexpr app::Option option_table[] = {
    {"--adapter", "one of vga, vga-mono, ega, cga, hercules, mda"},
    {"--no-mouse", ""},
    {"--keys", "a script"},
    {"--keys-file", "a file"},
    {"--track-out", "a file"},
    {"--blocks-out", "a file"},
    {"--guide-out", "a file"},
};
constexpr int adapter_option = 0;
constexpr int no_mouse_option = 1;
constexpr int keys_option = 2;
constexpr int keys_file_option = 3;
constexpr int track_out_option = 4;
constexpr int blocks_out_option = 5;
constexpr int guide_out_option = 6;

// An output's path, absolute: written at the end, after the track's
// directory was entered. Nothing, after a line on standard error, when it
// would land on what it must not replace.
std::optional<std::string> output_path(const std::string& path, headless::OutputKind kind) {
    if (const auto refused = output_refused(path, kind)) {
        fail(*refused);
        return std::nullopt;
    }
    return std::filesystem::absolute(path).string();
}

// The exit status, after a line on standard error, when the command line
// is not one to run.
std::optional<int> parse(int argc, char** argv, Options& options) {
    const app::OptionWalk walk = app::walk_options(std::vector<std::string>(argv + 1, argv + argc), option_table,
                                                   app::OptionOrder::long_options_first);
    for (const app::Argument& argument : walk.arguments) {
        const std::string& text = argument.text;
        switch (argument.option) {
        case adapter_option: {
            const auto profile = platform::pc::profile_named(text);
            if (!profile) {
                return app::refuse_command_line("trkedit-headless", app::needs_value(option_table[adapter_option]));
            }
            options.profile = *profile;
            break;
        }
        case no_mouse_option:
            options.mouse = false;
            break;
        case keys_option:
            options.keys = text;
            options.script = headless::ScriptText::of_argument(options.keys);
            break;
        case keys_file_option: {
            errno = 0;
            auto script = headless::ScriptText::of_file(text);
            if (!script) {
                const int error = errno;
                return fail("cannot read the script " + app::in_quotes(text) +
                            (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
            }
            options.script = std::move(*script);
            break;
        }
        case track_out_option:
            options.track_out = output_path(text, headless::OutputKind::track);
            if (!options.track_out) {
                return app::usage_error_status;
            }
            break;
        case blocks_out_option:
            options.blocks_out = output_path(text, headless::OutputKind::block_report);
            if (!options.blocks_out) {
                return app::usage_error_status;
            }
            break;
        case guide_out_option:
            options.guide_out = output_path(text, headless::OutputKind::guide);
            if (!options.guide_out) {
                return app::usage_error_status;
            }
            break;
        default:
            options.editor_arguments.push_back(text);  // the editor's own command line
        }
    }
    if (!walk.fault.empty()) {
        return app::refuse_command_line("trkedit-headless", walk.fault);
    }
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
        return app::refuse_command_line("trkedit-headless", app::in_quotes(editor_arguments.front()) + " names no track");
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
    if (const auto status = parse(argc, argv, options)) {
        return *status;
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
