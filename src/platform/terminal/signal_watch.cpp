/*
 * Turns signals into flags that ordinary code can poll, with a pipe whose read end wakes a poll().
 * The handler sets a flag and writes a byte; drain empties the pipe and take reads and clears one
 * flag. Drain before taking: a signal that lands in between then leaves its byte for the next
 * poll(). Flags and pipe are file-wide because a handler is given just the signal number, so one
 * SignalWatch may exist at a time.
 */
#include "platform/terminal/signal_watch.hpp"

#include <cassert>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform::terminal {
namespace {

// The order must match Watched, whose values index this table, raised and previous_ alike.
constexpr std::array<int, static_cast<int>(Watched::count)> signal_numbers = {
    SIGWINCH, SIGINT, SIGTSTP, SIGCONT,
};

volatile std::sig_atomic_t raised[static_cast<int>(Watched::count)] = {};
int pipe_fds[2] = {-1, -1};

extern "C" void on_signal(int number) {
    // write() may change errno, which the interrupted code may be about to read.
    const int saved_errno = errno;
    for (std::size_t i = 0; i < signal_numbers.size(); ++i) {
        if (signal_numbers[i] == number) {
            raised[i] = 1;
        }
    }
    const char byte = 0;
    // A failed write on a full pipe loses nothing, as the bytes already there wake the reader.
    [[maybe_unused]] const ssize_t n = ::write(pipe_fds[1], &byte, 1);
    errno = saved_errno;
}

}  // namespace

SignalWatch::SignalWatch() {
    assert(pipe_fds[0] < 0);
    if (pipe(pipe_fds) == 0) {
        for (const int fd : pipe_fds) {
            // Without O_NONBLOCK, drain would hang on the empty pipe and the handler on a full
            // one.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    for (std::size_t i = 0; i < signal_numbers.size(); ++i) {
        raised[i] = 0;
        struct sigaction action{};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        // Restarted calls keep a child's wait going; poll() still wakes.
        action.sa_flags = SA_RESTART;
        sigaction(signal_numbers[i], &action, &previous_[i]);
    }
}

SignalWatch::~SignalWatch() {
    // Handlers go back before the pipe closes, so on_signal cannot write to a closed or reused
    // descriptor.
    for (std::size_t i = 0; i < signal_numbers.size(); ++i) {
        sigaction(signal_numbers[i], &previous_[i], nullptr);
    }
    for (int& fd : pipe_fds) {
        if (fd >= 0) {
            close(fd);
        }
        fd = -1;
    }
}

int SignalWatch::wake_fd() const { return pipe_fds[0]; }

void SignalWatch::drain() {
    char buffer[64];
    while (::read(pipe_fds[0], buffer, sizeof buffer) > 0) {
    }
}

bool SignalWatch::take(Watched which) {
    const auto i = static_cast<std::size_t>(which);
    if (raised[i] == 0) {
        return false;
    }
    // Signals that arrived since the last take merge into one.
    raised[i] = 0;
    return true;
}

void SignalWatch::stop_process() {
    struct sigaction stop_default{};
    stop_default.sa_handler = SIG_DFL;
    sigemptyset(&stop_default.sa_mask);
    struct sigaction ours{};
    // With our handler in place, raise would just set the flag; the default action really stops
    // the process.
    sigaction(SIGTSTP, &stop_default, &ours);
    raise(SIGTSTP);
    // Here again once continued.
    sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace platform::terminal
