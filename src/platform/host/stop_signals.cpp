/*
 * Gathers the signal numbers and hands them to the hub in two groups: those that end the session
 * however they come, and the faults, which do so only when sent.
 */
#include "platform/host/stop_signals.hpp"

namespace platform::host {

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

StopSignals::StopSignals(bool interrupt_stops) {
    // This must come before the registrations: a stop caught between them and a later reset would
    // be forgotten.
    reset_stop_signal();  // each watch tells of its own signals
    caught_.emplace(stop_signal_numbers(interrupt_stops), SignalUse::end_session);
    faults_.emplace(std::initializer_list<int>{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}, SignalUse::fault_unless_sent);
}

}  // namespace platform::host
