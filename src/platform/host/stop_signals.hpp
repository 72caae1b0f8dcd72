#pragma once
// The signals that would end the editor at once (SIGHUP, SIGTERM, SIGQUIT,
// SIGPIPE, SIGALRM, the real-time signals, every other one whose default is
// to terminate) are caught instead, through the signal hub, so
// that the front-end can give the terminal back and the session can keep the
// unsaved track before the process ends with 128 + the signal's number.
// SIGXFSZ is ignored: a write past the file size limit then fails with EFBIG
// and the editor says so, as it does for a full disk. The faults' signals
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) end the session the same way
// only when another process sent them: a fault or an abort of our own goes
// on as it would have, for nothing may be written to a file after one.

#include <csignal>
#include <optional>
#include <vector>

#include "platform/host/signal_hub.hpp"

namespace platform::host {

// Every signal caught, in order: the fixed ones, then SIGRTMIN to SIGRTMAX.
// With `interrupt_stops`, SIGINT too (where no terminal turns it into a key).
std::vector<int> stop_signal_numbers(bool interrupt_stops);

class StopSignals {
public:
    // Catches them from now on, a signal taken before forgotten.
    explicit StopSignals(bool interrupt_stops);
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    std::optional<SignalRegistration> caught_;
    std::optional<SignalRegistration> faults_;
    SignalRegistration file_size_{{SIGXFSZ}, SignalUse::ignore};
};

}  // namespace platform::host
