#pragma once
// SDL's wait cannot sleep on a descriptor of ours: a thread of its own waits
// for the first stop signal and turns it into an SDL event, which wakes the
// front-end's wait as any event of the window does.

#include <SDL.h>

#include <thread>

#include "platform/host/stop_signals.hpp"

namespace platform::window {

class StopBridge {
public:
    // Starts the thread when SDL has an event type to spare; event() is then
    // that type, else 0 and no thread runs.
    explicit StopBridge(const host::StopSignals& signals);
    // Ends the thread and closes its pipe.
    ~StopBridge();
    StopBridge(const StopBridge&) = delete;
    StopBridge& operator=(const StopBridge&) = delete;

    Uint32 event() const { return event_; }

private:
    void watch();

    const host::StopSignals& signals_;
    Uint32 event_ = 0;
    int quit_watch_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace platform::window
