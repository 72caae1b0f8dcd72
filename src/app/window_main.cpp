// trkedit-window: the editor on the emulated PC, shown in a window.

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include "app/editor_session.hpp"
#include "app/help_or_version.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/console_font.hpp"
#include "platform/window/window_front_end.hpp"
#include "core/editor.hpp"

namespace {

constexpr const char* usage =
    "usage: trkedit-window [-n | TRACK]\n"
    "Edits the track files (*.trk) of the current directory in a window.\n"
    "  (nothing)  start with the list of the tracks here\n"
    "  TRACK      start with that track loaded\n"
    "  -n         start on the screen as it is, loading nothing\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "Alt-X or closing the window quits.\n";

int run(int argc, char** argv) {
    namespace pc = platform::pc;
    namespace window = platform::window;
    const auto font = window::find_console_font();
    if (!font) {
        std::fprintf(stderr,
                     "trkedit-window: no CP437 console font found (looked for %s and others); "
                     "the built-in characters show as boxes\n",
                     window::console_font_candidates[0]);
    }
    pc::Pc machine(pc::vga_profile, true);
    window::WindowFrontEnd screen(machine, window::GlyphSource(font ? &font->set : nullptr));
    if (!screen.is_open()) {
        std::fprintf(stderr, "trkedit-window: cannot open a window: %s\n", screen.error().c_str());
        return 1;
    }
    platform::dos::HostDos dos;
    machine.attach(&screen);
    dos.set_front_end(&screen);
    std::optional<std::string_view> rescued;
    {
        core::Editor editor{platform::Services{machine, dos}};
        rescued = app::run_session(editor, argc, argv);
    }
    if (rescued) {
        std::fprintf(stderr, "trkedit-window: the track was not saved; it is kept in %.*s\n",
                     static_cast<int>(rescued->size()), rescued->data());
    }
    dos.set_front_end(nullptr);
    machine.attach(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = app::answer_help_or_version(argc, argv, "trkedit-window", usage)) {
        return *status;
    }
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "trkedit-window: %s\n", error.what());
        return 1;
    }
}
