/*
 * Splits the command line by a table of options, then goes through the result once, filling
 * Options as it goes. Each refusal prints its one line and ends the parse with an exit status,
 * while an empty result means the run may start. An option given twice takes effect in order, so
 * the last one holds.
 */
#include "app/headless/options.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/headless/output_file.hpp"
#include "app/message_line.hpp"
#include "app/option_walk.hpp"

namespace headless {

// The literals join into one string, so each line carries its own \n. The option names are
// repeated in option_table and have to be changed in both.
const char* const usage =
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

// Returns the status so that a caller can print and leave in one statement.
int refuse_run(const std::string& message) {
    app::print_message(program_name, message);
    return app::usage_error_status;
}

namespace {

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
// These are positions in option_table, by which the walk tells the options apart: "--keys" is
// entry 2. An entry added or moved there must move its number here, or the switch runs another
// option's case.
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
std::optional<std::string> output_path(const std::string& path, OutputKind kind) {
    // Asked before the run starts, so a script is not played through for an output that would be
    // refused at the end.
    if (const std::string why = output_refusal(path, kind); !why.empty()) {
        refuse_run("will not write " + path + ": " + why);
        return std::nullopt;
    }
    // Typed as out.txt in /work, this gives /work/out.txt, whatever directory is entered later.
    return std::filesystem::absolute(path).string();
}

}  // namespace

std::optional<int> parse_options(int argc, char** argv, Options& options) {
    // Skips the program's name, so argc must be at least 1.
    const app::OptionWalk walk = app::walk_options(std::vector<std::string>(argv + 1, argv + argc), option_table,
                                                   app::OptionOrder::long_options_first);
    for (const app::Argument& argument : walk.arguments) {
        const std::string& text = argument.text;
        switch (argument.option) {
        case adapter_option: {
            const auto profile = platform::pc::profile_named(text);
            if (!profile) {
                return app::refuse_command_line(program_name, app::needs_value(option_table[adapter_option]));
            }
            options.profile = *profile;
            break;
        }
        case no_mouse_option:
            options.mouse = false;
            break;
        case keys_option:
            // Copied before the script is made from it: the script may view the text, and `text`
            // belongs to the walk, which ends with this function.
            options.keys = text;
            options.script = ScriptText::of_argument(options.keys);
            break;
        case keys_file_option: {
            // Cleared so that a failure which sets no errno is not reported with an older call's
            // reason.
            errno = 0;
            auto script = ScriptText::of_file(text);
            if (!script) {
                // Saved first, because building the message may change errno.
                const int error = errno;
                return refuse_run("cannot read the script " + app::in_quotes(text) +
                                  (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
            }
            options.script = std::move(*script);
            break;
        }
        case track_out_option:
            // output_path has already printed why it refused, so only the status is left to
            // return.
            options.track_out = output_path(text, OutputKind::track);
            if (!options.track_out) {
                return app::usage_error_status;
            }
            break;
        case blocks_out_option:
            options.blocks_out = output_path(text, OutputKind::block_report);
            if (!options.blocks_out) {
                return app::usage_error_status;
            }
            break;
        case guide_out_option:
            options.guide_out = output_path(text, OutputKind::guide);
            if (!options.guide_out) {
                return app::usage_error_status;
            }
            break;
        default:
            options.editor_arguments.push_back(text);  // the editor's own command line
        }
    }
    // Looked at after the loop, so a refusal there is the one reported when the walk has a fault
    // as well.
    if (!walk.fault.empty()) {
        return app::refuse_command_line(program_name, walk.fault);
    }
    return std::nullopt;
}

}  // namespace headless
