#pragma once
// The signals that would end the editor at once (SIGHUP, SIGTERM, SIGQUIT,
// SIGPIPE, SIGALRM, the real-time signals, every other one whose default is
// to terminate) are caught instead, as a flag and a byte on a self-pipe, so
// that the front-end can give the terminal back and the session can keep the
// unsaved track before the process ends with 128 + the signal's number.
// SIGXFSZ is ignored: a write past the file size limit then fails with EFBIG
// and the editor says so, as it does for a full disk. The faults (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT) are not here: nothing may be written to
// a file from a handler of a fault.

#include <csignal>
#include <vector>

namespace platform::host {

// Every signal caught, in order: the fixed ones, then SIGRTMIN to SIGRTMAX.
// With `interrupt_stops`, SIGINT too (where no terminal turns it into a key).
std::vector<int> stop_signal_numbers(bool interrupt_stops);

class StopSignals {
public:
    // Installs the handlers; one at a time per process.
    explicit StopSignals(bool interrupt_stops);
    // Puts the previous handlers back.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Readable once a stop signal has come.
    int wake_fd() const;
    // Empties the self-pipe; the signal taken stays taken.
    void drain() const;

private:
    std::vector<int> numbers_;
    std::vector<struct sigaction> previous_;
    struct sigaction previous_file_size_ {};
};

// The first stop signal that came since the last watch was installed, 0
// while none has; it outlives the watch, so the program can end with 128 + it.
int stop_signal_taken();

}  // namespace platform::host
