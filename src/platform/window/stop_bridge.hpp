#pragma once
// SDL's wait cannot sleep on a descriptor of ours: a thread of its own
// sleeps on the signal hub and drains it, turns the first stop signal into
// an SDL event, so that the window's wait wakes for it as for any event of
// the window, and keeps every other wake (the game's end) for the window's
// wait for the game to take, with a byte on a pipe of its own that the wait
// can sleep on beside the X connection. No other SDL call is made from the thread: a
// push wakes SDL's wait through the X connection, and one that is gone ends
// the process from whichever thread finds out.

#include <SDL.h>

#include <atomic>
#include <thread>

namespace platform::window {

class StopBridge {
public:
    // Starts the thread when SDL has an event type to spare; event() is then
    // that type, else 0 and no thread runs.
    StopBridge();
    // Ends the thread and closes its pipe.
    ~StopBridge();
    StopBridge(const StopBridge&) = delete;
    StopBridge& operator=(const StopBridge&) = delete;

    Uint32 event() const { return event_; }
    // Whether the hub woke since the last take.
    bool take_wake();
    // Readable once the hub woke, until the wake is taken; -1 without the thread.
    int wake_fd() const { return event_ == 0 ? -1 : wakes_[0]; }

private:
    void watch();

    Uint32 event_ = 0;
    int quit_watch_[2] = {-1, -1};
    int wakes_[2] = {-1, -1};
    std::atomic<bool> woke_{false};
    std::thread thread_;
};

}  // namespace platform::window
