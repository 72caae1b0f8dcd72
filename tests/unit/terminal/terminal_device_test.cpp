// The terminal device's plain writes: everything reaches the terminal, even
// through a descriptor that someone left non-blocking.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <fcntl.h>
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

}  // namespace
