// trkedit-headless: the editor on the emulated PC with a script for its
// keyboard and mouse; at the end it prints what the screen shows.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "headless/dump.hpp"
#include "headless/script.hpp"
#include "headless/script_front_end.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "core/editor.hpp"
#include "shell/main_loop.hpp"

namespace {

constexpr int usage_error = 2;

struct Options {
    platform::pc::AdapterProfile profile = platform::pc::vga_profile;
    bool mouse = true;
    std::string script;
    std::optional<std::string> track_out;
    std::vector<const char*> editor_arguments;
};

int fail(const std::string& message) {
    std::cerr << "trkedit-headless: " << message << '\n';
    return usage_error;
}

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns an error message, or nothing when the command line is good.
std::optional<std::string> parse(int argc, char** argv, Options& options) {
    int i = 1;
    // The value after an option, if there is one.
    auto value = [&]() -> std::optional<std::string> {
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        return std::string(argv[++i]);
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
                return "bad argument: --adapter " + name.value_or("");
            }
            options.profile = *profile;
        } else if (arg == "--no-mouse") {
            options.mouse = false;
        } else if (arg == "--keys") {
            const auto script = value();
            if (!script) {
                return "bad argument: --keys needs a script";
            }
            options.script = *script;
        } else if (arg == "--keys-file") {
            const auto path = value();
            const auto text = path ? read_file(*path) : std::nullopt;
            if (!text) {
                return "bad argument: --keys-file " + path.value_or("") + ": cannot be read";
            }
            options.script = *text;
        } else if (arg == "--track-out") {
            const auto path = value();
            if (!path) {
                return "bad argument: --track-out needs a file";
            }
            options.track_out = *path;
        } else {
            return "bad argument: " + std::string(arg);
        }
    }
    for (; i < argc; ++i) {
        options.editor_arguments.push_back(argv[i]);
    }
    return std::nullopt;
}

}  // namespace

constexpr const char* usage =
    "usage: trkedit-headless [--adapter vga|vga-mono|ega|cga|hercules|mda] [--no-mouse]\n"
    "                        [--keys SCRIPT | --keys-file FILE] [--track-out FILE]\n"
    "                        [--] [EDITOR ARGUMENTS...]\n"
    "Runs the editor on the emulated PC in the current directory with the script\n"
    "as its keyboard and mouse, then prints the screen and the editor's state.\n"
    "Script tokens, separated by white space (# starts a comment): text is typed\n"
    "character by character; <Enter> <LF> <Esc> <Tab> <Shift-Tab> <Backspace>\n"
    "<Space> <Lt> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del>\n"
    "<F1>..<F10> <Ctrl-Break> <Alt-A>..<Alt-Z> <Ctrl-A>..<Ctrl-Z> <0xHHHH> <Idle>\n"
    "<Click:B,col,row> <Hold:B,col,row,N> <ClickAt:B,x,y> with B one of L R M LR.\n";

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    Options options;
    if (const auto error = parse(argc, argv, options)) {
        return fail(*error);
    }
    headless::ParsedScript script = headless::parse_script(options.script);
    if (script.bad_token) {
        return fail("bad token in script: " + *script.bad_token);
    }

    platform::pc::Pc pc(options.profile, options.mouse);
    headless::ScriptFrontEnd keyboard(pc, std::move(script.tokens));
    pc.attach(&keyboard);
    platform::dos::HostDos dos;
    dos.set_front_end(&keyboard);
    core::Editor editor(platform::Services{pc, dos});

    shell::start_up(editor, options.editor_arguments);
    while (!editor.ended && !pc.switched_off()) {
        const bool reads_keyboard = editor.keyboard.repeat_count <= 1;
        // The script is used up: the run ends where the editor would wait.
        if (reads_keyboard && !pc.key_waiting() && keyboard.used_up() && !keyboard.holding()) {
            break;
        }
        keyboard.pass_starts();
        shell::run_pass(editor);
        if (reads_keyboard) {
            keyboard.pass_read_keyboard();
        }
    }

    const std::string screen = headless::dump(editor, pc);
    std::fwrite(screen.data(), 1, screen.size(), stdout);

    if (options.track_out) {
        std::ofstream out(*options.track_out, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(editor.track.bytes.data()),
                  static_cast<std::streamsize>(editor.track.bytes.size()));
        if (!out.flush()) {
            std::cerr << "trkedit-headless: cannot write " << *options.track_out << '\n';
            return 1;
        }
    }
    return 0;
}
