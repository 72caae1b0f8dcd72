// The signal hub: marks, the one wake pipe, the first signal that ends the
// session, and registrations that put back exactly what they found.

#include <gtest/gtest.h>

#include <poll.h>

#include <csignal>

#include "platform/host/signal_hub.hpp"

namespace {

namespace host = platform::host;

bool wake_readable() {
    struct pollfd wake {host::signal_wake_fd(), POLLIN, 0};
    return ::poll(&wake, 1, 0) > 0;
}

void (*handler_of(int number))(int) {
    struct sigaction now {};
    ::sigaction(number, nullptr, &now);
    return now.sa_handler;
}

extern "C" void someone_elses(int) {}

TEST(SignalHub, AWatchedSignalIsMarkedOnceAndWakesThePipe) {
    const host::SignalRegistration watched({SIGUSR1}, host::SignalUse::watch);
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
        const auto ours = handler_of(SIGUSR1);
        EXPECT_NE(ours, someone_elses);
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
    EXPECT_EQ(handler_of(SIGUSR1), someone_elses);
    ::sigaction(SIGUSR1, &before, nullptr);
    host::reset_stop_signal();
    host::drain_signal_wakes();
}

}  // namespace
