// trkedit-window: the editor on the emulated PC, shown in a window.

#include <cstdio>
#include <memory>
#include <string>

#include "app/interactive_program.hpp"
#include "app/message_line.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/console_font.hpp"
#include "platform/window/eleven_line_font.hpp"
#include "platform/window/window_front_end.hpp"

namespace {

namespace pc = platform::pc;
namespace window = platform::window;

class WindowMonitor final : public app::Monitor {
public:
    explicit WindowMonitor(const window::FoundFont* font)
        : machine_(pc::vga_profile, true), screen_(machine_, window::GlyphSource(font ? &font->set : nullptr)) {
        machine_.attach(&screen_);
    }
    ~WindowMonitor() override { close(); }
    WindowMonitor(const WindowMonitor&) = delete;
    WindowMonitor& operator=(const WindowMonitor&) = delete;

    bool is_open() const { return screen_.is_open(); }
    const std::string& error() const { return screen_.error(); }
    pc::Pc& machine() override { return machine_; }
    platform::FrontEnd& front_end() override { return screen_; }
    // The window stays until the program ends, so that the last words on
    // standard error follow a window that closes with the process.
    void close() override { machine_.attach(nullptr); }

private:
    pc::Pc machine_;
    window::WindowFrontEnd screen_;
};

std::unique_ptr<app::Monitor> open_window(std::string& error) {
    // Kept for the whole run: the glyph source points into it.
    static const auto font = window::find_console_font();
    if (!font) {
        // The set for the page's 11-line rows was made when the program was built.
        const bool page_set = *window::eleven_line_font.source != '\0';
        app::print_message("trkedit-window", std::string("no CP437 console font found (looked for ") +
                                                 window::console_font_candidates[0] +
                                                 " and others); the built-in characters show as boxes" +
                                                 (page_set ? " outside the editor's page" : ""));
    }
    auto monitor = std::make_unique<WindowMonitor>(font ? &*font : nullptr);
    if (!monitor->is_open()) {
        error = "cannot open a window: " + monitor->error();
        return nullptr;
    }
    return monitor;
}

}  // namespace

int main(int argc, char** argv) {
    return app::run_interactive(argc, argv, {"trkedit-window", "in a window", "Alt-X or closing the window quits.", open_window});
}
