// The signal hub: marks, the one wake pipe, the first signal that ends the
// session, and registrations that put back exactly what they found.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/host/signal_hub.hpp"

namespace {

namespace host = platform::host;

// A timeout of 0 makes poll answer at once, and nothing is read, so asking does not use up the
// wake; only drain_signal_wakes does.
bool wake_readable() {
    struct pollfd wake {host::signal_wake_fd(), POLLIN, 0};
    return ::poll(&wake, 1, 0) > 0;
}

// Returns the handler now installed. With a null new action sigaction only reports, so looking
// changes nothing.
void (*handler_of(int number))(int) {
    struct sigaction now {};
    ::sigaction(number, nullptr, &now);
    return now.sa_handler;
}

// Its address is all that matters: the test compares it to see whether the earlier handler came
// back.
extern "C" void someone_elses(int) {}

TEST(SignalHub, AWatchedSignalIsMarkedOnceAndWakesThePipe) {
    const host::SignalRegistration watched({SIGUSR1}, host::SignalUse::watch);
    // The pipe serves the whole process, so a wake left by an earlier test would spoil the check
    // that it starts out quiet.
    host::drain_signal_wakes();
    EXPECT_FALSE(wake_readable());
    ::raise(SIGUSR1);
    ::raise(SIGUSR1);
    EXPECT_TRUE(wake_readable());
    host::drain_signal_wakes();
    EXPECT_FALSE(wake_readable()) << "drained";
    EXPECT_TRUE(host::take_signal(SIGUSR1)) << "the mark outlives the drain";
    EXPECT_FALSE(host::take_signal(SIGUSR1)) << "two signals, one mark, taken once";
    EXPECT_EQ(host::stop_signal_taken(), 0) << "a watched signal ends nothing";
}

TEST(SignalHub, TheFirstSignalThatEndsTheSessionIsKept) {
    host::reset_stop_signal();
    {
        // SIGUSR2 is raised first although it stands second in the list, so the one kept is the
        // first to arrive, not the first registered.
        const host::SignalRegistration ending({SIGUSR1, SIGUSR2}, host::SignalUse::end_session);
        ::raise(SIGUSR2);
        ::raise(SIGUSR1);
        EXPECT_EQ(host::stop_signal_taken(), SIGUSR2);
    }
    EXPECT_EQ(host::stop_signal_taken(), SIGUSR2) << "it outlives the registration, for the exit status";
    host::reset_stop_signal();
    EXPECT_EQ(host::stop_signal_taken(), 0);
    host::drain_signal_wakes();
}

TEST(SignalHub, RegistrationsPutBackWhatTheyFoundInnermostFirst) {
    struct sigaction theirs {};
    theirs.sa_handler = someone_elses;
    sigemptyset(&theirs.sa_mask);
    struct sigaction before {};
    ::sigaction(SIGUSR1, &theirs, &before);
    {
        const host::SignalRegistration ending({SIGUSR1}, host::SignalUse::end_session);
        // Remembered so that leaving the inner scope can be checked against this very handler, not
        // merely against something other than SIG_IGN.
        const auto ours = handler_of(SIGUSR1);
        EXPECT_NE(ours, someone_elses);
        // Starts the inner scope from 0, so that a stop signal found there could only come from
        // the raise under SIG_IGN.
        host::reset_stop_signal();
        {
            const host::SignalRegistration ignored({SIGUSR1}, host::SignalUse::ignore);
            EXPECT_EQ(handler_of(SIGUSR1), SIG_IGN);
            ::raise(SIGUSR1);
            EXPECT_EQ(host::stop_signal_taken(), 0) << "ignored while the game runs";
        }
        EXPECT_EQ(handler_of(SIGUSR1), ours);
        ::raise(SIGUSR1);
        EXPECT_EQ(host::stop_signal_taken(), SIGUSR1) << "and ends the session again afterwards";
    }
    // The outer registration has ended too, so the handler set before either of them must be back.
    EXPECT_EQ(handler_of(SIGUSR1), someone_elses);
    ::sigaction(SIGUSR1, &before, nullptr);
    host::reset_stop_signal();
    host::drain_signal_wakes();
}

// A fault's signal another process sends (kill or sigqueue) is a request to
// stop; the process's own abort() or raise() stays a failure and ends it by
// the signal, nothing marked.
TEST(SignalHub, AFaultsSignalEndsTheSessionOnlyWhenAnotherProcessSentIt) {
    host::reset_stop_signal();
    const host::SignalRegistration faults({SIGBUS, SIGFPE, SIGABRT}, host::SignalUse::fault_unless_sent);
    // The child's signal is pending here by the time its exit is reaped.
    const auto sent_by_a_child = [](void (*send)(pid_t parent)) {
        const pid_t child = ::fork();
        if (child == 0) {
            // In the child getppid() is the test process, so the signal comes from a process other
            // than the one it hits.
            send(::getppid());
            ::_exit(0);
        }
        int status = 0;
        // An ASSERT leaves only the lambda, not the test, and it compiles here because the lambda
        // returns nothing.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    };
    sent_by_a_child([](pid_t parent) { ::kill(parent, SIGBUS); });
    EXPECT_EQ(host::stop_signal_taken(), SIGBUS) << "kill()";
    host::reset_stop_signal();
    // sigqueue marks its signal with a different si_code from kill, so both ways of sending need a
    // case.
    sent_by_a_child([](pid_t parent) { ::sigqueue(parent, SIGFPE, sigval{}); });
    EXPECT_EQ(host::stop_signal_taken(), SIGFPE) << "sigqueue()";
    host::reset_stop_signal();
    host::drain_signal_wakes();

    struct Own {
        const char* how;
        void (*fail)();
    };
    // Each failure happens in a forked child, which inherits the registration, because the right
    // result is that the process dies. The last case uses kill() just as the other process did
    // above, so only the sender's process number tells the two apart.
    for (const Own& own : {Own{"abort()", [] { std::abort(); }}, Own{"raise()", [] { ::raise(SIGABRT); }},
                           Own{"kill() of its own", [] { ::kill(::getpid(), SIGABRT); }}}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            own.fail();
            ::_exit(host::stop_signal_taken() != 0 ? 2 : 0);  // still running: the failure was lost
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Either exit code of a child that lived on, 0 or 2, fails here, since only death by
        // SIGABRT counts.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << own.how << ": status " << status;
    }
}

}  // namespace
