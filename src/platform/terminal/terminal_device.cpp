#include "platform/terminal/terminal_device.hpp"

#include <cerrno>
#include <string>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/terminal/crash_restore.hpp"
#include "platform/terminal/vt.hpp"

namespace platform::terminal {

TerminalDevice::TerminalDevice(int input_fd, int output_fd) : input_fd_(input_fd), output_fd_(output_fd) {
    have_saved_ = tcgetattr(input_fd_, &saved_) == 0;
}

TerminalDevice::~TerminalDevice() { leave(); }

void TerminalDevice::enter(const TerminalModes& modes) {
    if (entered_) {
        return;
    }
    if (have_saved_) {
        struct termios raw = saved_;
        // No CR/NL translation, so Enter (CR) and Ctrl-J (LF) stay apart; no
        // flow control, so Ctrl-S and Ctrl-Q are keys.
        raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
        raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
        // Signals stay: Ctrl-C is Ctrl-Break, Ctrl-Z suspends. Ctrl-\ is a key.
        raw.c_lflag |= ISIG;
        raw.c_cc[VQUIT] = _POSIX_VDISABLE;
        raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
        raw.c_cflag |= CS8;
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(input_fd_, TCSAFLUSH, &raw);
    }
    entered_ = true;
    modes_ = modes;
    write(vt::enter_alternate_screen);
    if (modes_.mouse) {
        write(vt::mouse_reports_on);
    }
    if (modes_.modify_keys) {
        write(vt::modify_other_keys_on);
    }
    if (modes_.kitty_keys) {
        write(vt::kitty_keys_on);
    }
    if (modes_.meta_sends_escape) {
        write(vt::meta_sends_escape_on);
    }
    leave_ = leave_bytes();
    arm_crash_restore(input_fd_, output_fd_, have_saved_ ? &saved_ : nullptr, leave_);
}

std::string TerminalDevice::leave_bytes() const {
    std::string bytes;
    if (modes_.meta_sends_escape) {
        bytes += vt::meta_sends_escape_off;
    }
    if (modes_.mouse) {
        bytes += vt::mouse_reports_off;
    }
    // Before the attribute reset, in case a terminal took it for an SGR.
    if (modes_.modify_keys) {
        bytes += vt::modify_other_keys_off;
    }
    if (modes_.kitty_keys) {
        bytes += vt::kitty_keys_off;
    }
    if (modes_.cursor_shapes) {
        bytes += vt::own_cursor_shape;
    }
    bytes += vt::leave_alternate_screen;
    return bytes;
}

void TerminalDevice::leave() {
    if (!entered_) {
        return;
    }
    disarm_crash_restore();
    write(leave_);
    if (have_saved_) {
        tcsetattr(input_fd_, TCSADRAIN, &saved_);
    }
    entered_ = false;
}

TerminalSize TerminalDevice::size() const {
    struct winsize ws{};
    if (ioctl(output_fd_, TIOCGWINSZ, &ws) != 0) {
        return {};
    }
    return {ws.ws_col, ws.ws_row};
}

void TerminalDevice::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(output_fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A descriptor left non-blocking (by the game, or by whoever
                // shares the terminal) is full for now: wait until it takes
                // more, so not one byte of the page is dropped.
                struct pollfd p{output_fd_, POLLOUT, 0};
                if (poll(&p, 1, -1) < 0 && errno != EINTR) {
                    return;
                }
                if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
                    return;
                }
                continue;
            }
            return;  // a terminal that is gone takes nothing more
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::size_t TerminalDevice::read_available(std::span<std::uint8_t> buffer, bool& hung_up) {
    hung_up = false;
    struct pollfd p{input_fd_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) {
        return 0;
    }
    if ((p.revents & POLLIN) == 0) {
        hung_up = (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        return 0;
    }
    const ssize_t n = ::read(input_fd_, buffer.data(), buffer.size());
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
        hung_up = true;
        return 0;
    }
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

}  // namespace platform::terminal
