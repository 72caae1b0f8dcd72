#pragma once
// SDL's wait cannot sleep on a descriptor of ours: a thread of its own
// sleeps on the signal hub and turns every wake into an SDL event, so that
// the window's wait wakes for a stop signal or the game's end as it does for
// any event of the window. The thread drains the hub; the marks stay for
// whoever looks at them.

#include <SDL.h>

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

private:
    void watch() const;

    Uint32 event_ = 0;
    int quit_watch_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace platform::window
