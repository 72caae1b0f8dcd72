#pragma once
// The terminal itself: its modes (saved at start, raw while the editor owns
// it, given back as they were), its size, and plain reads and writes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <termios.h>

namespace platform::terminal {

struct TerminalSize {
    int columns = 0;  // 0: unknown
    int rows = 0;
};

class TerminalDevice {
public:
    TerminalDevice(int input_fd, int output_fd);
    ~TerminalDevice();
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    // Raw input with signals kept for Ctrl-C and Ctrl-Z, the alternate screen,
    // the cursor hidden; with `mouse`, button and drag reports in SGR form;
    // with `modify_keys`, xterm's modifyOtherKeys level 1.
    // With `kitty_keys`, kitty's keyboard protocol flag 1, pushed on the
    // alternate screen's own stack and popped before leaving it.
    // With `cursor_shapes`, the shape is set back to the terminal's own on leaving.
    void enter(bool mouse, bool modify_keys, bool kitty_keys = false, bool cursor_shapes = true);
    // Everything enter() changed, back as it was; safe to call twice.
    void leave();
    bool entered() const { return entered_; }

    TerminalSize size() const;
    void write(std::string_view bytes);
    // What is waiting, without blocking; 0 when nothing is. `hung_up` tells
    // that the terminal is gone.
    std::size_t read_available(std::span<std::uint8_t> buffer, bool& hung_up);
    int input_fd() const { return input_fd_; }

private:
    // What leave() writes to undo enter().
    std::string leave_bytes() const;

    int input_fd_;
    int output_fd_;
    bool have_saved_ = false;
    struct termios saved_{};
    bool entered_ = false;
    bool mouse_ = false;
    bool modify_keys_ = false;
    bool kitty_keys_ = false;
    bool cursor_shapes_ = true;
    std::string leave_;  // what leave() writes, made by enter()
};

}  // namespace platform::terminal
