// trkedit: the editor in a text terminal.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include <unistd.h>

#include "app/editor_session.hpp"
#include "app/help_or_version.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "platform/terminal/capabilities.hpp"
#include "platform/terminal/terminal_front_end.hpp"
#include "core/editor.hpp"

namespace {

constexpr const char* usage =
    "usage: trkedit [-n | TRACK]\n"
    "Edits the track files (*.trk) of the current directory in the terminal.\n"
    "  (nothing)  start with the list of the tracks here\n"
    "  TRACK      start with that track loaded\n"
    "  -n         start on the screen as it is, loading nothing\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "Alt-X quits. See trkedit(1) for the keys and the mouse.\n";

int run(int argc, char** argv) {
    namespace pc = platform::pc;
    namespace terminal = platform::terminal;
    const terminal::Capabilities capabilities = terminal::detect_capabilities();
    pc::Pc machine(pc::vga_profile, capabilities.mouse);
    platform::dos::HostDos dos;
    terminal::TerminalFrontEnd screen(machine, capabilities);
    machine.attach(&screen);
    dos.set_front_end(&screen);
    std::optional<std::string_view> rescued;
    {
        core::Editor editor{platform::Services{machine, dos}};
        rescued = app::run_session(editor, argc, argv);
    }
    dos.set_front_end(nullptr);
    machine.attach(nullptr);
    screen.close();
    if (rescued) {
        std::fprintf(stderr, "trkedit: the track was not saved; it is kept in %.*s\n",
                     static_cast<int>(rescued->size()), rescued->data());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = app::answer_help_or_version(argc, argv, "trkedit", usage)) {
        return *status;
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("trkedit: standard input and output must be a terminal\n", stderr);
        return 1;
    }
    if (const char* term = std::getenv("TERM"); term != nullptr && std::strcmp(term, "dumb") == 0) {
        // Such a terminal (an editor's shell buffer, a serial log) cannot
        // place the cursor: the page would be a stream of escape codes.
        std::fputs("trkedit: the terminal type \"dumb\" cannot show the page; set TERM to the terminal's type\n",
                   stderr);
        return 1;
    }
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        // The front-end has given the terminal back by now.
        std::fprintf(stderr, "trkedit: %s\n", error.what());
        return 1;
    }
}
