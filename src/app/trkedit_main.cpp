// trkedit: the editor in a text terminal.

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/interactive_program.hpp"
#include "platform/pc/pc.hpp"
#include "platform/terminal/capabilities.hpp"
#include "platform/terminal/terminal_front_end.hpp"

namespace {

namespace pc = platform::pc;
namespace terminal = platform::terminal;

// Joins the emulated PC to the terminal that shows it; attach() hands the machine a pointer to
// screen_, so copying is deleted.
class TerminalMonitor final : public app::Monitor {
public:
    explicit TerminalMonitor(const terminal::Capabilities& capabilities)
        : machine_(pc::vga_profile, capabilities.mouse), screen_(machine_, capabilities) {
        machine_.attach(&screen_);
    }
    ~TerminalMonitor() override { close(); }
    TerminalMonitor(const TerminalMonitor&) = delete;
    TerminalMonitor& operator=(const TerminalMonitor&) = delete;

    pc::Pc& machine() override { return machine_; }
    platform::FrontEnd& front_end() override { return screen_; }
    void close() override {
        // Detach first, so the machine no longer points at the screen while it closes. The
        // destructor calls this again after an explicit close, so both steps must bear repeating.
        machine_.attach(nullptr);
        screen_.close();
    }

private:
    // Declared before screen_, whose constructor takes it; destruction runs in reverse, so the
    // screen goes first.
    pc::Pc machine_;
    terminal::TerminalFrontEnd screen_;
};

std::unique_ptr<app::Monitor> open_terminal(std::string& error) {
    // Redirecting either stream is enough to refuse, before detect_capabilities() runs.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    // An unset TERM passes; only the exact word "dumb" is refused.
    if (const char* term = std::getenv("TERM"); term != nullptr && std::strcmp(term, "dumb") == 0) {
        // Such a terminal (an editor's shell buffer, a serial log) cannot
        // place the cursor: the page would be a stream of escape codes.
        error = "the terminal type \"dumb\" cannot show the page; set TERM to the terminal's type";
        return nullptr;
    }
    return std::make_unique<TerminalMonitor>(terminal::detect_capabilities());
}

}  // namespace

int main(int argc, char** argv) {
    return app::run_interactive(argc, argv, {"trkedit", "in the terminal", "Alt-X quits.", open_terminal});
}
