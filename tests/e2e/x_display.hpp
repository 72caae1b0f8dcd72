#pragma once
// A real X terminal for end-to-end tests: an X server of the test's own
// (Xvfb, on a display number it picks itself), programs started on it, and
// keys typed with xdotool as a keyboard types them. Every wait has a limit,
// and every process started is ended with its owner.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// The program's path along PATH, or empty.
std::filesystem::path find_program(const std::string& name);

// Waits for `ready` to hold, looking every 20 ms, at most `limit`.
bool poll_until(const std::function<bool()>& ready, std::chrono::milliseconds limit);

// The terminal at `tty` is raw: trkedit has taken it, so keys typed now reach it.
bool terminal_is_raw(const std::filesystem::path& tty);

// A process started with `argv` and extra environment, its standard output
// and error appended to `log`. Killed, with its process group, when destroyed
// before it ended.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& environment,
            const std::filesystem::path& log);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit status once it has ended within `limit` (128 + n for signal n).
    std::optional<int> wait_exit(std::chrono::milliseconds limit);
    bool running();

private:
    int pid_ = -1;
    std::optional<int> status_;
};

class XDisplay {
public:
    // Starts Xvfb; display() is empty when it did not come up.
    explicit XDisplay(std::filesystem::path log);
    const std::string& display() const { return display_; }  // ":N"
    // Runs a command on this display to its end, at most `limit`; its status,
    // or nothing when it had to be killed.
    std::optional<int> run(const std::vector<std::string>& argv, std::chrono::milliseconds limit = 20s);
    // The same, and what it printed on its standard output.
    std::optional<std::string> output_of(const std::vector<std::string>& argv, std::chrono::milliseconds limit = 20s);

private:
    std::filesystem::path log_;
    std::optional<Process> server_;
    std::string display_;
};

}  // namespace e2e
