#include "platform/host/stop_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>

namespace platform::host {
namespace {

volatile std::sig_atomic_t taken = 0;
int pipe_fds[2] = {-1, -1};

extern "C" void on_stop_signal(int number) {
    const int saved_errno = errno;
    if (taken == 0) {
        taken = number;
    }
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(pipe_fds[1], &byte, 1);
    errno = saved_errno;
}

}  // namespace

std::vector<int> stop_signal_numbers(bool interrupt_stops) {
    std::vector<int> numbers = {
        SIGHUP, SIGQUIT, SIGTRAP, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
        SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS,
#ifdef SIGSTKFLT
        SIGSTKFLT,
#endif
#ifdef SIGPWR
        SIGPWR,
#endif
    };
    if (interrupt_stops) {
        numbers.insert(numbers.begin(), SIGINT);
    }
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
        numbers.push_back(number);
    }
    return numbers;
}

StopSignals::StopSignals(bool interrupt_stops) : numbers_(stop_signal_numbers(interrupt_stops)) {
    assert(pipe_fds[0] < 0);
    taken = 0;  // each watch tells of its own signals
    if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_fds[0] = pipe_fds[1] = -1;
    }
    previous_.resize(numbers_.size());
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = on_stop_signal;
        sigemptyset(&action.sa_mask);
        // Restarted calls keep a child's wait going; poll() still wakes.
        action.sa_flags = SA_RESTART;
        ::sigaction(numbers_[i], &action, &previous_[i]);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previous_file_size_);
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        ::sigaction(numbers_[i], &previous_[i], nullptr);
    }
    ::sigaction(SIGXFSZ, &previous_file_size_, nullptr);
    for (int& fd : pipe_fds) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = -1;
    }
}

int StopSignals::wake_fd() const { return pipe_fds[0]; }

void StopSignals::drain() const {
    char buffer[64];
    while (pipe_fds[0] >= 0 && ::read(pipe_fds[0], buffer, sizeof buffer) > 0) {
    }
}

int stop_signal_taken() { return taken; }

}  // namespace platform::host
