#include "platform/terminal/terminal_front_end.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

#include <poll.h>

#include "platform/pc/pc.hpp"
#include "platform/pc_keys.hpp"
#include "platform/word_wrap.hpp"

namespace platform::terminal {
namespace {

// The waiting line goes beside the page only where its lines have at least
// this many columns, a blank one after the page.
constexpr int fewest_columns_beside = 20;

}  // namespace

std::string too_small_notice(TerminalSize size) {
    return "trkedit needs a terminal of 40 by 30; this one is " + std::to_string(size.columns) + " by " +
           std::to_string(size.rows);
}

std::vector<std::string> wrapped_lines(std::string_view text, int columns, int rows) {
    if (columns <= 0 || rows <= 0) {
        return {};
    }
    std::vector<std::string> lines = word_wrap(text, static_cast<std::size_t>(columns));
    if (std::cmp_greater(lines.size(), rows)) {
        lines.resize(static_cast<std::size_t>(rows));
    }
    return lines;
}

TerminalFrontEnd::TerminalFrontEnd(pc::Pc& pc, const Capabilities& capabilities, int input_fd, int output_fd)
    : pc_(pc),
      capabilities_(capabilities),
      device_(input_fd, output_fd),
      painter_(capabilities.colours, capabilities.cursor_shapes) {
    enter_terminal();
    size_ = device_.size();
}

TerminalFrontEnd::~TerminalFrontEnd() { close(); }

void TerminalFrontEnd::enter_terminal() {
    device_.enter({.mouse = capabilities_.mouse,
                   .modify_keys = capabilities_.modify_other_keys,
                   .kitty_keys = capabilities_.kitty_keys,
                   .cursor_shapes = capabilities_.cursor_shapes,
                   .meta_sends_escape = capabilities_.meta_sends_escape});
}

void TerminalFrontEnd::close() {
    closed_ = true;
    device_.leave();
}

void TerminalFrontEnd::pump(bool wait) {
    if (closed_ || suspended_) {
        return;
    }
    if (notice_ != NoticePlace::none) {
        erase_waiting_notice();
    }
    const bool delivered = take_input();
    present();
    if (delivered || !wait || pc_.switched_off() || closed_) {
        return;
    }
    sleep_until_input();
    take_input();
    present();
}

void TerminalFrontEnd::stop_and_continue() {
    device_.leave();
    signals_.stop_process();
    signals_.take(Watched::resumed);  // the SIGCONT that woke us: handled here
    enter_terminal();
    redraw_all();
}

bool TerminalFrontEnd::take_input() {
    bool delivered = false;
    act_on_signals(delivered);
    read_input(delivered);
    std::vector<InputEvent> events;
    decoder_.timeout(Clock::now(), events);
    line_up(events);
    if (input_.deliver(pc_)) {
        delivered = true;
    }
    return delivered;
}

void TerminalFrontEnd::act_on_signals(bool& delivered) {
    signals_.drain();
    stop_signals_.drain();
    if (host::stop_signal_taken() != 0) {
        // The session ends: the main loop stops and the terminal is given back.
        pc_.switch_off();
        delivered = true;
    }
    if (signals_.take(Watched::interrupt)) {
        pc_.push_key(keys::ctrl_break);
        delivered = true;
    }
    if (signals_.take(Watched::stop)) {
        stop_and_continue();
    }
    if (signals_.take(Watched::resumed)) {
        // Continued after a stop we did not see coming: whoever had the
        // terminal meanwhile may have changed its modes and its screen.
        device_.leave();
        enter_terminal();
        redraw_all();
    }
    if (signals_.take(Watched::resize)) {
        redraw_all();
    }
}

void TerminalFrontEnd::read_input(bool& delivered) {
    std::array<std::uint8_t, 4096> buffer{};
    std::vector<InputEvent> events;
    while (true) {
        bool hung_up = false;
        const std::size_t n = device_.read_available(buffer, hung_up);
        if (hung_up) {
            pc_.switch_off();
            delivered = true;
            break;
        }
        if (n == 0) {
            break;
        }
        const Clock::time_point now = Clock::now();
        for (std::size_t i = 0; i < n; ++i) {
            decoder_.feed(buffer[i], now, events);
        }
        if (n < buffer.size()) {
            break;
        }
    }
    line_up(events);
}

void TerminalFrontEnd::line_up(const std::vector<InputEvent>& events) {
    // Keys and mouse events wait in one line, so that each reaches the PC in
    // the order it came, whatever one read held; take_input() hands them over.
    // Without a mouse driver the mouse events have nowhere to go.
    for (const InputEvent& event : events) {
        if (event.kind == InputEvent::Kind::suspend) {
            // As the terminal driver would have: the handler's flag stops
            // us at the next look at the signals, which the self-pipe brings
            // about at once.
            ::raise(SIGTSTP);
        } else if (event.kind == InputEvent::Kind::key || pc_.mouse().installed()) {
            input_.push(event);
        }
    }
}

void TerminalFrontEnd::sleep_until_input() {
    // No timeout at all unless something is due: an idle editor costs nothing.
    int timeout_ms = -1;
    if (input_.held() || input_.waiting()) {
        timeout_ms = held_button_wait_ms;
    }
    if (const auto deadline = decoder_.deadline()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
        const int due = left < 0 ? 0 : static_cast<int>(left);
        timeout_ms = timeout_ms < 0 ? due : std::min(timeout_ms, due);
    }
    std::array<struct pollfd, 3> fds{{{device_.input_fd(), POLLIN, 0},
                                      {signals_.wake_fd(), POLLIN, 0},
                                      {stop_signals_.wake_fd(), POLLIN, 0}}};
    poll(fds.data(), fds.size(), timeout_ms);  // EINTR: a signal, which take_input() handles
}

bool TerminalFrontEnd::too_small() const {
    // An unknown size (0) is taken as large enough.
    return (size_.columns != 0 && size_.columns < page_columns) || (size_.rows != 0 && size_.rows < page_rows);
}

void TerminalFrontEnd::redraw_all() {
    size_ = device_.size();
    device_.write("\x1b[0m\x1b[2J");
    painter_.invalidate();
    guide_painter_.invalidate();
    guide_changed_ = true;
    notice_shown_ = false;
    presented_ = false;
}

void TerminalFrontEnd::show_guide(const GuideState& state) {
    if (guide_ != state) {
        guide_ = state;
        guide_changed_ = true;
    }
}

GuideArea TerminalFrontEnd::shown_guide_area() const {
    return guide_ && guide_->shown ? guide_area(size_) : GuideArea{};
}

std::string TerminalFrontEnd::paint_guide() {
    const GuideArea area = shown_guide_area();
    if (!guide_changed_ && area == guide_area_) {
        return {};
    }
    guide_changed_ = false;
    guide_area_ = area;
    std::vector<GuideLine> lines;
    if (!area.empty()) {
        if (notice_ == NoticePlace::guide) {
            // The game's window is what matters now: its line leads.
            for (std::string& line : wrapped_lines(waiting_notice, area.width, area.height)) {
                lines.push_back({std::move(line), true});
            }
            lines.emplace_back();
        }
        std::vector<GuideLine> guide = guide_lines(*guide_, area.width);
        lines.insert(lines.end(), std::make_move_iterator(guide.begin()), std::make_move_iterator(guide.end()));
    }
    return guide_painter_.paint(lines, area);
}

void TerminalFrontEnd::present() {
    if (closed_ || suspended_) {
        return;
    }
    if (too_small()) {
        if (!notice_shown_) {
            // Wrapped at the spaces, so that a narrow terminal never shows a
            // cut "40 by 3" for the size it needs.
            std::string notice = "\x1b[0m\x1b[2J\x1b[?25l";
            const int rows = size_.rows == 0 ? page_rows : size_.rows;
            const int columns = size_.columns == 0 ? page_columns : size_.columns;
            int row = 1;
            for (const std::string& line : wrapped_lines(too_small_notice(size_), columns, rows)) {
                notice += "\x1b[" + std::to_string(row++) + ";1H" + line;
            }
            device_.write(notice);
            painter_.invalidate();
            guide_painter_.invalidate();
            guide_area_ = {};
            notice_shown_ = true;
        }
        presented_ = false;
        return;
    }
    if (notice_shown_) {
        redraw_all();
    }
    const std::string guide = paint_guide();
    if (guide.empty() && presented_ && presented_generation_ == pc_.display_generation()) {
        return;
    }
    std::string bytes = painter_.paint(capture_frame(pc_));
    if (!guide.empty()) {
        // DECSC and DECRC around the guide: the cursor and the colours are
        // back where the page's painter left them, and it knows them still.
        bytes += "\x1b" "7";
        bytes += guide;
        bytes += "\x1b" "8";
    }
    device_.write(bytes);
    presented_ = true;
    presented_generation_ = pc_.display_generation();
}

void TerminalFrontEnd::suspend() {
    if (closed_ || suspended_) {
        return;
    }
    device_.leave();
    suspended_ = true;
}

void TerminalFrontEnd::resume() {
    if (closed_ || !suspended_) {
        return;
    }
    suspended_ = false;
    // A Ctrl-C or Ctrl-Z meant for the program that ran is not ours.
    signals_.drain();
    signals_.take(Watched::interrupt);
    signals_.take(Watched::stop);
    decoder_ = KeyDecoder{};
    enter_terminal();
    redraw_all();
    present();
}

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
    for (;;) {
        stop_signals_.drain();
        if (host::stop_signal_taken() != 0) {
            pc_.switch_off();
            return ProgramWait::stop_requested;
        }
        std::array<struct pollfd, 4> fds{{{wake_fd, POLLIN, 0},
                                          {stop_signals_.wake_fd(), POLLIN, 0},
                                          {beside ? signals_.wake_fd() : -1, POLLIN, 0},
                                          {beside ? device_.input_fd() : -1, POLLIN, 0}}};
        poll(fds.data(), fds.size(), -1);
        if (host::stop_signal_taken() != 0) {
            continue;
        }
        if (beside && !drop_input()) {
            pc_.switch_off();
            return ProgramWait::stop_requested;
        }
        if (beside) {
            signals_.drain();
            signals_.take(Watched::interrupt);  // a Ctrl-C meant for the game
            if (signals_.take(Watched::stop)) {
                stop_and_continue();
            } else if (signals_.take(Watched::resumed) || signals_.take(Watched::resize)) {
                redraw_all();
            }
            if (!presented_) {
                present();
                show_waiting_notice();
            }
        }
        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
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
    std::string bytes = "\x1b[0m";
    if (rows == 0 || rows > page_rows) {
        notice_ = NoticePlace::below;
        const std::size_t width = columns == 0 ? waiting_notice.size() : static_cast<std::size_t>(columns);
        bytes += "\x1b[" + std::to_string(page_rows + 1) + ";1H\x1b[2K" + std::string(waiting_notice.substr(0, width));
    } else if (columns - page_columns - 1 >= fewest_columns_beside) {
        notice_ = NoticePlace::beside;
        const auto lines = wrapped_lines(waiting_notice, columns - page_columns - 1, rows);
        notice_lines_ = static_cast<int>(lines.size());
        int row = 1;
        for (const std::string& line : lines) {
            bytes += "\x1b[" + std::to_string(row++) + ";" + std::to_string(page_columns + 2) + "H" + line;
        }
    } else {
        // No room on the screen: the title says it, the terminal's own
        // title pushed first and popped again afterwards.
        notice_ = NoticePlace::title;
        bytes += "\x1b[22;2t\x1b]2;trkedit: " + std::string(waiting_notice) + "\x1b\\";
    }
    device_.write(bytes);
    // The terminal's cursor and colours are no longer where the painter
    // left them: the page is written again, cursor and all.
    painter_.invalidate();
    presented_ = false;
    present();
}

void TerminalFrontEnd::erase_waiting_notice() {
    std::string bytes = "\x1b[0m";
    switch (notice_) {
    case NoticePlace::below:
        bytes += "\x1b[" + std::to_string(page_rows + 1) + ";1H\x1b[2K";
        break;
    case NoticePlace::beside:
        for (int row = 1; row <= notice_lines_; ++row) {
            bytes += "\x1b[" + std::to_string(row) + ";" + std::to_string(page_columns + 1) + "H\x1b[K";
        }
        break;
    case NoticePlace::title:
        bytes += "\x1b[23;2t";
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
