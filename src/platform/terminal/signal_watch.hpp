#pragma once
// The signals the terminal front-end answers besides those that stop the
// editor (platform/host/stop_signals.hpp), caught as flags plus a byte on a
// self-pipe, so a poll() on the input wakes for them too. The handlers do
// nothing else; the front-end acts on the flags in its own time.

#include <array>
#include <csignal>

namespace platform::terminal {

enum class Watched : int { resize, interrupt, stop, resumed, count };

class SignalWatch {
public:
    SignalWatch();   // installs the handlers; one watch per process
    ~SignalWatch();  // puts the previous handlers back
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Readable while a caught signal is waiting to be taken.
    int wake_fd() const;
    // Whether `which` came since the last take, clearing it.
    bool take(Watched which);
    // Drains the self-pipe; call before taking the flags.
    void drain();
    // Stops the process as SIGTSTP would have without the handler; returns
    // once it is continued.
    void stop_process();

private:
    std::array<struct sigaction, static_cast<int>(Watched::count)> previous_{};
};

}  // namespace platform::terminal
