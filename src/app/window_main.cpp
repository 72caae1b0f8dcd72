// trkedit-window: the editor on the emulated PC, shown in a window.

#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/console_font.hpp"
#include "platform/window/window_front_end.hpp"
#include "shell/editor.hpp"
#include "shell/main_loop.hpp"

namespace {

constexpr const char* usage =
    "usage: trkedit-window [-n | TRACK]\n"
    "  (nothing)  show the track list of the current directory\n"
    "  -n         work on the screen as found\n"
    "  TRACK      load TRACK.trk from the current directory\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::cout << usage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "trkedit-window " << TRKEDIT_VERSION << '\n';
            return 0;
        }
        if (arg.size() > 1 && arg.substr(0, 2) == "--") {
            std::cerr << "trkedit-window: bad argument: " << arg << '\n' << usage;
            return 2;
        }
        arguments.push_back(argv[i]);
    }

    const auto font = platform::window::find_console_font();
    if (!font) {
        std::cerr << "trkedit-window: no CP437 console font found (looked for "
                  << platform::window::console_font_candidates[0]
                  << " and others); characters of the built-in set show as boxes\n";
    }

    platform::pc::Pc pc(platform::pc::vga_profile, true);
    platform::window::WindowFrontEnd window(pc, platform::window::GlyphSource(font ? &font->set : nullptr));
    if (!window.is_open()) {
        std::cerr << "trkedit-window: cannot open a window: " << window.error() << '\n';
        return 1;
    }
    pc.attach(&window);
    platform::dos::HostDos dos;
    dos.set_front_end(&window);
    shell::Editor editor(platform::Services{pc, dos});

    shell::start_up(editor, arguments);
    while (!editor.ended && !pc.switched_off()) {
        shell::run_pass(editor);
    }
    return 0;
}
