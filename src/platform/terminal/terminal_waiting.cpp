// The terminal front-end while the game runs: the terminal handed over, or
// the line that says the game runs in its own window, and the wait for its
// end or for a stop request.
#include <array>
#include <csignal>
#include <string>

#include <poll.h>

#include "platform/host/signal_hub.hpp"
#include "platform/pc/pc.hpp"
#include "platform/terminal/terminal_front_end.hpp"
#include "platform/terminal/vt.hpp"

namespace platform::terminal {
namespace {

// The waiting line goes beside the page only where its lines have at least
// this many columns, a blank one after the page.
constexpr int fewest_columns_beside = 20;

}  // namespace

std::optional<ProgramWait> TerminalFrontEnd::wait_for_program(int wake_fd, ProgramScreen screen) {
    if (closed_) {
        return std::nullopt;
    }
    // With the terminal handed over, its keys and its signals are the
    // game's; only a stop request and the game's end concern us.
    const bool beside = screen == ProgramScreen::own_window && !suspended_;
    if (beside && notice_ == NoticePlace::none) {
        show_waiting_notice();
    }
    // The signals' marks are looked at before every sleep; the wake that
    // brought them is the waiter's (the game's wait drains the hub), so
    // any signal, the game's end among them, returns to it.
    for (;;) {
        if (host::stop_signal_taken() != 0) {
            pc_.switch_off();
            return ProgramWait::stop_requested;
        }
        if (beside) {
            host::take_signal(SIGINT);  // a Ctrl-C meant for the game
            if (host::take_signal(SIGTSTP)) {
                stop_and_continue();
            } else if (host::take_signal(SIGCONT) || host::take_signal(SIGWINCH)) {
                redraw_all();
            }
            if (!presented_) {
                present();
                show_waiting_notice();
            }
        }
        const int hub = host::signal_wake_fd();
        std::array<struct pollfd, 3> fds{{{wake_fd, POLLIN, 0},
                                          {hub != wake_fd ? hub : -1, POLLIN, 0},
                                          {beside ? device_.input_fd() : -1, POLLIN, 0}}};
        poll(fds.data(), fds.size(), -1);
        if (beside && !drop_input()) {
            pc_.switch_off();
            return ProgramWait::stop_requested;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            host::drain_signal_wakes();
        }
        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0 && host::stop_signal_taken() == 0) {
            return ProgramWait::woken;
        }
    }
}

bool TerminalFrontEnd::drop_input() {
    std::array<std::uint8_t, 4096> buffer{};
    bool hung_up = false;
    while (device_.read_available(buffer, hung_up) == buffer.size()) {
    }
    // Half a key sequence from before must not join what comes after.
    decoder_ = KeyDecoder{};
    return !hung_up;
}

void TerminalFrontEnd::show_waiting_notice() {
    size_ = device_.size();
    if (!shown_guide_area().empty()) {
        // The guide stands where the line would go: the line leads the guide.
        notice_ = NoticePlace::guide;
        guide_changed_ = true;
        present();
        return;
    }
    const int rows = size_.rows;
    const int columns = size_.columns;
    std::string bytes(vt::reset_attributes);
    if (rows == 0 || rows > page_rows) {
        notice_ = NoticePlace::below;
        const std::size_t width = columns == 0 ? waiting_notice.size() : static_cast<std::size_t>(columns);
        bytes += vt::move_to(page_rows + 1, 1);
        bytes += vt::erase_line;
        bytes += waiting_notice.substr(0, width);
    } else if (columns - page_columns - 1 >= fewest_columns_beside) {
        notice_ = NoticePlace::beside;
        const auto lines = wrapped_lines(waiting_notice, columns - page_columns - 1, rows);
        notice_lines_ = static_cast<int>(lines.size());
        int row = 1;
        for (const std::string& line : lines) {
            bytes += vt::move_to(row++, page_columns + 2) + line;
        }
    } else {
        // No room on the screen: the title says it, the terminal's own
        // title pushed first and popped again afterwards.
        notice_ = NoticePlace::title;
        bytes += vt::push_title;
        bytes += vt::set_title("trkedit: " + std::string(waiting_notice));
    }
    device_.write(bytes);
    // The terminal's cursor and colours are no longer where the painter
    // left them: the page is written again, cursor and all.
    painter_.invalidate();
    presented_ = false;
    present();
}

void TerminalFrontEnd::erase_waiting_notice() {
    std::string bytes(vt::reset_attributes);
    switch (notice_) {
    case NoticePlace::below:
        bytes += vt::move_to(page_rows + 1, 1);
        bytes += vt::erase_line;
        break;
    case NoticePlace::beside:
        for (int row = 1; row <= notice_lines_; ++row) {
            bytes += vt::move_to(row, page_columns + 1);
            bytes += vt::erase_line_end;
        }
        break;
    case NoticePlace::title:
        bytes += vt::pop_title;
        break;
    case NoticePlace::guide:
        notice_ = NoticePlace::none;
        guide_changed_ = true;  // the next present paints the guide without it
        return;
    case NoticePlace::none:
        return;
    }
    notice_ = NoticePlace::none;
    device_.write(bytes);
    painter_.invalidate();
    presented_ = false;
}

}  // namespace platform::terminal
