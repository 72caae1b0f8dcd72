// The terminal device's plain writes: everything reaches the terminal, even
// through a descriptor that someone left non-blocking.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/terminal/terminal_device.hpp"
#include "support/sanitized_build.hpp"

namespace {

using platform::terminal::TerminalDevice;
using test_support::faults_end_by_signal;

TEST(TerminalDevice, AFullNonBlockingOutputIsWaitedForNotDropped) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    // Far more than a pipe holds at once, so the write meets EAGAIN.
    std::string page;
    for (int i = 0; page.size() < (1u << 20); ++i) {
        page += std::to_string(i) + ",";
    }
    std::string received;
    std::thread reader([&] {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
            received.append(buffer, static_cast<std::size_t>(n));
        }
    });
    {
        TerminalDevice device(fds[0], fds[1]);
        device.write(page);
    }
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_EQ(received.size(), page.size());
    EXPECT_TRUE(received == page);
}

// A fault as the processor gives it, which UndefinedBehaviorSanitizer
// would otherwise stop at first.
__attribute__((no_sanitize("undefined"))) void write_through_null() { *static_cast<volatile int*>(nullptr) = 1; }

// However the editor fails, the terminal is given back first and the failure
// then ends it: an abort, a fault, and a fatal signal another process sent,
// which comes no second time by itself and must not leave the editor running
// on a terminal no longer set up for it.
TEST(TerminalDevice, AnEditorThatFailsGivesTheTerminalBackAndEnds) {
    struct Case {
        const char* how;
        void (*fail)();
        int signal;  // the one that ends it; 0: a sanitizer may end it its own way
    };
    const Case cases[] = {
        {"abort()", [] { std::abort(); }, SIGABRT},
        {"SIGSEGV sent", [] { ::kill(::getpid(), SIGSEGV); }, faults_end_by_signal ? SIGSEGV : 0},
        {"SIGBUS raised", [] { ::raise(SIGBUS); }, faults_end_by_signal ? SIGBUS : 0},
        {"a fault", write_through_null, 0},
    };
    for (const Case& c : cases) {
        int master = -1;
        int slave = -1;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        struct termios before {};
        ASSERT_EQ(tcgetattr(slave, &before), 0);

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGABRT, SIG_DFL);  // no test framework's handler behind ours
            TerminalDevice device(slave, slave);
            device.enter({.mouse = true, .meta_sends_escape = true});
            c.fail();
            _exit(0);  // still running: the failure was lost
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.signal != 0) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.how << ": status " << status;
        } else {
            EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.how;
        }

        std::string output;
        char buffer[4096];
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        for (ssize_t n = 0; (n = read(master, buffer, sizeof buffer)) > 0;) {
            output.append(buffer, static_cast<std::size_t>(n));
        }
        // The mouse reports off, the terminal's own Alt setting back and the
        // main screen back, after the editor's screen.
        const auto entered = output.rfind("\x1b[?1049h");
        ASSERT_NE(entered, std::string::npos) << c.how;
        for (const char* undone : {"\x1b[?1000l", "\x1b[?1036;1039r", "\x1b[?1049l"}) {
            const auto at = output.rfind(undone);
            EXPECT_TRUE(at != std::string::npos && at > entered) << c.how << " " << undone + 1;
        }
        struct termios after {};
        ASSERT_EQ(tcgetattr(slave, &after), 0);
        EXPECT_EQ(after.c_lflag, before.c_lflag) << c.how;
        EXPECT_EQ(after.c_iflag, before.c_iflag) << c.how;
        close(master);
        close(slave);
    }
}

}  // namespace
