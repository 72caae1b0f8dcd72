#pragma once
// Every signal a program of ours catches goes through one handler: it marks
// the signal as come and writes a byte to one pipe, and does nothing else.
// Whoever waits polls that pipe beside its own input, drains it, and then
// looks at the marks in its own time, so a signal is never lost between a
// look and a sleep. Registrations are scoped: each puts back the actions it
// found, so a wait for the game can ignore the keyboard's signals and give
// the front-end its own again afterwards.

#include <csignal>
#include <initializer_list>
#include <vector>

namespace platform::host {

enum class SignalUse {
    watch,        // marked, for the waiter to act on
    end_session,  // marked, and the first one is kept: the session ends
    ignore,       // SIG_IGN
    // Watched when the terminal made it of a key typed (SIGINT of Ctrl-C,
    // from the kernel); an end_session one when another process sent it.
    key_unless_sent,
    // The same, but a key typed goes unmarked: while a game runs, its
    // Ctrl-C is the game's alone, as system() leaves it.
    ignored_unless_sent,
    // A fault's signal (SIGSEGV, SIGABRT, ...): an end_session one when
    // another process sent it with kill() or sigqueue(), for then nothing
    // failed. A fault of our own, or our own abort(), goes on to the action
    // found before the hub's, with nothing marked: no track can safely be
    // written from there.
    fault_unless_sent,
};

class SignalRegistration {
public:
    SignalRegistration(std::initializer_list<int> numbers, SignalUse use);
    SignalRegistration(std::vector<int> numbers, SignalUse use);
    // Puts back every action this registration replaced, in reverse order.
    ~SignalRegistration();
    SignalRegistration(const SignalRegistration&) = delete;
    SignalRegistration& operator=(const SignalRegistration&) = delete;

    // In a child between fork and exec: the actions found, put back with
    // async-signal-safe calls only.
    void restore_in_child() const;

private:
    std::vector<int> numbers_;
    std::vector<struct sigaction> previous_;
    std::vector<int> previous_use_;
};

// Readable once a caught signal has come since the last drain; -1 when the
// process has no descriptor left for the pipe.
int signal_wake_fd();
// Empties the pipe; the marks stay until taken.
void drain_signal_wakes();
// Whether `number` came since it was last taken, clearing the mark.
bool take_signal(int number);

// For a handler of a fault's signal installed in front of the hub's (the
// terminal's crash restore): where the hub holds `number` as a
// fault_unless_sent one and another process sent it, the session ends as
// the hub's own handler would have ended it, and true says the caller has
// nothing more to do. Async-signal-safe.
bool end_session_if_sent(int number, const siginfo_t* info);

// The first end_session signal that came since the last reset, 0 while none
// has: the program ends with 128 + it.
int stop_signal_taken();
void reset_stop_signal();

// Stops the process as SIGTSTP would have without our handler, and returns
// once it is continued, the handler back in place. Where the stop is refused
// (an orphaned process group) it returns at once.
void stop_as_sigtstp();

}  // namespace platform::host
