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

namespace {

using platform::terminal::TerminalDevice;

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

TEST(TerminalDevice, AnEditorThatAbortsStillGivesTheTerminalBack) {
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
        std::abort();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);

    std::string output;
    char buffer[4096];
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    for (ssize_t n = 0; (n = read(master, buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    // The mouse reports off, the terminal's own Alt setting back and the main
    // screen back, after the editor's screen.
    const auto entered = output.rfind("\x1b[?1049h");
    ASSERT_NE(entered, std::string::npos);
    for (const char* undone : {"\x1b[?1000l", "\x1b[?1036;1039r", "\x1b[?1049l"}) {
        const auto at = output.rfind(undone);
        EXPECT_TRUE(at != std::string::npos && at > entered) << undone + 1;
    }
    struct termios after {};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    close(master);
    close(slave);
}

}  // namespace
