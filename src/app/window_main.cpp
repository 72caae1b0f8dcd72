// trkedit-window: the editor on the emulated PC, shown in a window.

#include <memory>
#include <string>

#include "app/interactive_program.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/window_front_end.hpp"

namespace {

namespace pc = platform::pc;
namespace window = platform::window;

class WindowMonitor final : public app::Monitor {
public:
    WindowMonitor() : machine_(pc::vga_profile, true), screen_(machine_, window::GlyphSource()) {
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
    auto monitor = std::make_unique<WindowMonitor>();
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
