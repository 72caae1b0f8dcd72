// The terminal front-end's life and input: the terminal taken and given back, host
// input and signals into the PC, the sleep in poll(), a stop and a continue.
#include "platform/terminal/terminal_front_end.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

#include <poll.h>

#include "platform/pc/pc.hpp"
#include "platform/pc_keys.hpp"

namespace platform::terminal {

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
    if (after_shown_) {
        // The screen is out; what arrives meanwhile wakes the sleep below.
        const std::function<void()> work = std::move(after_shown_);
        after_shown_ = nullptr;
        work();
    }
    sleep_until_input();
    take_input();
    present();
}

void TerminalFrontEnd::stop_and_continue() {
    device_.leave();
    host::stop_as_sigtstp();
    host::take_signal(SIGCONT);  // the SIGCONT that woke us: handled here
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
    host::drain_signal_wakes();
    if (host::stop_signal_taken() != 0) {
        // The session ends: the main loop stops and the terminal is given back.
        pc_.switch_off();
        delivered = true;
    }
    if (host::take_signal(SIGINT)) {
        pc_.push_key(keys::ctrl_break);
        delivered = true;
    }
    if (host::take_signal(SIGTSTP)) {
        stop_and_continue();
    }
    if (host::take_signal(SIGCONT)) {
        // Continued after a stop we did not see coming: whoever had the
        // terminal meanwhile may have changed its modes and its screen.
        device_.leave();
        enter_terminal();
        redraw_all();
    }
    if (host::take_signal(SIGWINCH)) {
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
    std::array<struct pollfd, 2> fds{{{device_.input_fd(), POLLIN, 0},
                                      {host::signal_wake_fd(), POLLIN, 0}}};
    poll(fds.data(), fds.size(), timeout_ms);  // EINTR: a signal, which take_input() handles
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
    host::drain_signal_wakes();
    host::take_signal(SIGINT);
    host::take_signal(SIGTSTP);
    decoder_ = KeyDecoder{};
    enter_terminal();
    redraw_all();
    present();
}

}  // namespace platform::terminal
