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

// What the editor asks of the terminal on entering, besides raw input, the
// alternate screen and the hidden cursor.
struct TerminalModes {
    bool mouse = false;        // button and drag reports in SGR form
    bool modify_keys = false;  // xterm's modifyOtherKeys level 1
    // kitty's keyboard protocol flag 1, pushed on the alternate screen's own
    // stack and popped before leaving it.
    bool kitty_keys = false;
    bool cursor_shapes = true;  // the shape set back to the terminal's own on leaving
    // Alt and Meta as an Esc prefix (xterm's 1036 and 1039), where a stock
    // xterm would send them as a character; the terminal's own setting is
    // saved first and restored on leaving.
    bool meta_sends_escape = false;
};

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
    // the cursor hidden, and `modes`.
    void enter(const TerminalModes& modes);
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
    TerminalModes modes_;
    std::string leave_;  // what leave() writes, made by enter()
};

}  // namespace platform::terminal
