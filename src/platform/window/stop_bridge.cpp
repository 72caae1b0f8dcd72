/*
 * Passes the signal hub's wakes on to the thread that waits for window events. Its own thread
 * polls the hub and a quit pipe; on a hub wake it sets woke_ and then writes to the wakes_ pipe.
 * The destructor ends that thread through the quit pipe and joins it before closing the
 * descriptors it polls.
 */
#include "platform/window/stop_bridge.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>

#include "platform/host/signal_hub.hpp"

namespace platform::window {

StopBridge::StopBridge() {
    const Uint32 event = SDL_RegisterEvents(1);
    // event_ is set only once both pipes exist.
    if (event != static_cast<Uint32>(-1) && ::pipe2(quit_watch_, O_CLOEXEC) == 0 &&
        ::pipe2(wakes_, O_CLOEXEC | O_NONBLOCK) == 0) {
        event_ = event;
        thread_ = std::thread([this] { watch(); });
    }
}

StopBridge::~StopBridge() {
    if (thread_.joinable()) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(quit_watch_[1], &byte, 1);
        thread_.join();
    }
    for (const int fd : {quit_watch_[0], quit_watch_[1], wakes_[0], wakes_[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// The pipe is emptied before the flag is cleared: a wake arriving in between costs at most one
// needless wake-up, whereas the other order could swallow its byte and leave the flag set
// unnoticed.
bool StopBridge::take_wake() {
    if (wakes_[0] >= 0) {
        std::array<char, 64> bytes{};
        while (::read(wakes_[0], bytes.data(), bytes.size()) > 0) {
        }
    }
    return woke_.exchange(false);
}

void StopBridge::watch() {
    std::array<struct pollfd, 2> fds{{{host::signal_wake_fd(), POLLIN, 0}, {quit_watch_[0], POLLIN, 0}}};
    bool stop_told = false;
    for (;;) {
        if (::poll(fds.data(), fds.size(), -1) <= 0) {
            continue;
        }
        if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            return;
        }
        host::drain_signal_wakes();
        woke_ = true;
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(wakes_[1], &byte, 1);  // full: a wake is waiting anyway
        if (!stop_told && host::stop_signal_taken() != 0) {
            stop_told = true;
            SDL_Event event{};
            event.type = event_;
            SDL_PushEvent(&event);
        }
    }
}

}  // namespace platform::window
