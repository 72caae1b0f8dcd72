#include "platform/host/signal_hub.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform::host {
namespace {

// Written by the handler, read outside it: nothing else is shared with it.
volatile std::sig_atomic_t raised[NSIG] = {};
volatile std::sig_atomic_t first_stop = 0;
// What each number is caught for; set before its handler is installed.
volatile std::sig_atomic_t use_of[NSIG] = {};
// For a fault's signal: the action found before the hub's, which a fault
// of our own goes on to. Set before the hub's handler is installed.
struct sigaction fault_found[NSIG] = {};
volatile std::sig_atomic_t wake_write = -1;
int wake_read = -1;

bool in_range(int number) { return number > 0 && number < NSIG; }

extern "C" void on_signal(int number, siginfo_t* info, void*);

// Sent by another process with kill() or the like (SI_USER, SI_QUEUE,
// SI_TKILL: all at or below 0), not made by the kernel of a key typed.
bool sent_by_another(const siginfo_t* info) {
    return info != nullptr && info->si_code <= 0 && info->si_pid != ::getpid();
}

// A fault's signal that another process sent with kill() or sigqueue().
// Our own abort() comes as SI_TKILL from our own process id, a fault the
// processor found with a code above 0: both are failures, not requests.
bool fault_sent_by_another(const siginfo_t* info) {
    return info != nullptr && (info->si_code == SI_USER || info->si_code == SI_QUEUE) && info->si_pid != ::getpid();
}

bool ours(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == on_signal;
}

void wake() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(wake_write, &byte, 1);
}

// A failure of our own: the action found before the hub's takes over. A
// fault then happens again on return; a signal raised (abort, raise) comes
// no second time by itself and is raised again.
void go_on_failing(int number, const siginfo_t* info) {
    ::sigaction(number, &fault_found[number], nullptr);
    if (info == nullptr || info->si_code <= 0) {
        ::raise(number);
    }
}

extern "C" void on_signal(int number, siginfo_t* info, void*) {
    const int saved_errno = errno;
    if (in_range(number)) {
        const auto use = static_cast<SignalUse>(use_of[number]);
        if (use == SignalUse::fault_unless_sent) {
            if (!end_session_if_sent(number, info)) {
                go_on_failing(number, info);
            }
            errno = saved_errno;
            return;
        }
        const bool typed_or_sent = use == SignalUse::key_unless_sent || use == SignalUse::ignored_unless_sent;
        const bool ends = use == SignalUse::end_session || (typed_or_sent && sent_by_another(info));
        if (use == SignalUse::watch || use == SignalUse::end_session || (use == SignalUse::key_unless_sent && !ends)) {
            raised[number] = 1;
        }
        if (ends && first_stop == 0) {
            first_stop = number;
        }
    }
    wake();
    errno = saved_errno;
}

// The one pipe, made at the first registration and kept for the process:
// a handler may run at any time, and must always find it.
void make_pipe() {
    if (wake_read >= 0) {
        return;
    }
    int fds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wake_read = fds[0];
        wake_write = fds[1];
    }
}

}  // namespace

bool end_session_if_sent(int number, const siginfo_t* info) {
    if (!in_range(number) || static_cast<SignalUse>(use_of[number]) != SignalUse::fault_unless_sent ||
        !fault_sent_by_another(info)) {
        return false;
    }
    const int saved_errno = errno;
    raised[number] = 1;
    if (first_stop == 0) {
        first_stop = number;
    }
    wake();
    errno = saved_errno;
    return true;
}

SignalRegistration::SignalRegistration(std::initializer_list<int> numbers, SignalUse use)
    : SignalRegistration(std::vector<int>(numbers), use) {}

SignalRegistration::SignalRegistration(std::vector<int> numbers, SignalUse use) : numbers_(std::move(numbers)) {
    make_pipe();
    previous_.resize(numbers_.size());
    previous_use_.resize(numbers_.size());
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        const int number = numbers_[i];
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        if (use == SignalUse::ignore) {
            action.sa_handler = SIG_IGN;
        } else {
            action.sa_sigaction = on_signal;
            // Restarted calls keep a child's wait going; poll() still wakes.
            action.sa_flags = SA_RESTART | SA_SIGINFO;
        }
        ::sigaction(number, nullptr, &previous_[i]);
        if (in_range(number)) {
            if (use == SignalUse::fault_unless_sent) {
                // A signal raised again from the handler takes effect there
                // and then, not once the handler returns.
                action.sa_flags |= SA_NODEFER;
                if (!ours(previous_[i])) {
                    fault_found[number] = previous_[i];
                }
            }
            previous_use_[i] = use_of[number];
            use_of[number] = static_cast<int>(use);
            if (use != SignalUse::ignore) {
                raised[number] = 0;  // each registration tells of its own signals
            }
        }
        ::sigaction(number, &action, nullptr);
    }
}

SignalRegistration::~SignalRegistration() {
    for (std::size_t i = numbers_.size(); i-- > 0;) {
        ::sigaction(numbers_[i], &previous_[i], nullptr);
        if (in_range(numbers_[i])) {
            use_of[numbers_[i]] = previous_use_[i];
        }
    }
}

void SignalRegistration::restore_in_child() const {
    for (std::size_t i = numbers_.size(); i-- > 0;) {
        ::sigaction(numbers_[i], &previous_[i], nullptr);
    }
}

int signal_wake_fd() { return wake_read; }

void drain_signal_wakes() {
    char buffer[64];
    while (wake_read >= 0 && ::read(wake_read, buffer, sizeof buffer) > 0) {
    }
}

bool take_signal(int number) {
    if (!in_range(number) || raised[number] == 0) {
        return false;
    }
    raised[number] = 0;
    return true;
}

int stop_signal_taken() { return first_stop; }

void reset_stop_signal() { first_stop = 0; }

void stop_as_sigtstp() {
    struct sigaction stop_default {};
    stop_default.sa_handler = SIG_DFL;
    sigemptyset(&stop_default.sa_mask);
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &stop_default, &ours);
    ::raise(SIGTSTP);
    // Here again once continued.
    ::sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace platform::host
