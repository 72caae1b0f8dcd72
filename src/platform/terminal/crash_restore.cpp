#include "platform/terminal/crash_restore.hpp"

#include <algorithm>
#include <array>
#include <csignal>

#include <unistd.h>

#include "platform/host/signal_hub.hpp"

namespace platform::terminal {
namespace {

constexpr std::array<int, 5> fatal_signals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Everything the handler needs, laid down beforehand: it may only make
// async-signal-safe calls.
struct CrashRestore {
    volatile sig_atomic_t armed = 0;
    int input_fd = -1;
    int output_fd = -1;
    bool have_saved = false;
    struct termios saved {};
    std::array<char, 256> leave{};
    std::size_t leave_length = 0;
    std::array<struct sigaction, fatal_signals.size()> previous{};
};

CrashRestore state;

void on_fatal_signal(int signal, siginfo_t* info, void* /*context*/) {
    // Sent by another process while the hub holds it: a request to stop,
    // not a failure. The session ends as for SIGTERM, and the terminal is
    // given back the usual way, the track kept first.
    if (host::end_session_if_sent(signal, info)) {
        return;
    }
    if (state.armed != 0) {
        state.armed = 0;
        (void)!::write(state.output_fd, state.leave.data(), state.leave_length);
        if (state.have_saved) {
            ::tcsetattr(state.input_fd, TCSANOW, &state.saved);
        }
    }
    // The handler that was there before takes over; a fault then happens
    // again on return, an abort goes on to end the process.
    for (std::size_t i = 0; i < fatal_signals.size(); ++i) {
        if (fatal_signals[i] == signal) {
            ::sigaction(signal, &state.previous[i], nullptr);
        }
    }
    // A signal that was sent (kill, raise, sigqueue) rather than caused
    // happens no second time on return: sent again, it does what it would
    // have done, instead of leaving the editor running on a terminal that
    // is no longer set up for it.
    if (info == nullptr || info->si_code <= 0) {
        ::raise(signal);
    }
}

}  // namespace

void arm_crash_restore(int input_fd, int output_fd, const struct termios* saved, std::string_view leave_bytes) {
    state.input_fd = input_fd;
    state.output_fd = output_fd;
    state.have_saved = saved != nullptr;
    if (saved != nullptr) {
        state.saved = *saved;
    }
    state.leave_length = std::min(leave_bytes.size(), state.leave.size());
    std::copy_n(leave_bytes.begin(), state.leave_length, state.leave.begin());
    if (state.armed == 0) {
        struct sigaction action {};
        action.sa_sigaction = on_fatal_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_NODEFER | SA_SIGINFO;
        for (std::size_t i = 0; i < fatal_signals.size(); ++i) {
            ::sigaction(fatal_signals[i], &action, &state.previous[i]);
        }
    }
    state.armed = 1;
}

void disarm_crash_restore() {
    if (state.armed == 0) {
        return;
    }
    state.armed = 0;
    for (std::size_t i = 0; i < fatal_signals.size(); ++i) {
        ::sigaction(fatal_signals[i], &state.previous[i], nullptr);
    }
}

}  // namespace platform::terminal
