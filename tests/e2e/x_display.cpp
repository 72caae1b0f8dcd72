/*
 * Starts programs as children in process groups of their own, with their output appended to a log,
 * and builds a private X server on top of that. XDisplay starts Xvfb, learns its display number
 * through a pipe, and then run and output_of each start one client against that number. Ends are
 * noticed by polling: wait_exit repeats running(), which reaps the child and keeps its status. If
 * the server does not come up, display_ stays empty, so it has to be checked before clients are
 * run.
 */
#include "x_display.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace e2e {
namespace fs = std::filesystem;

fs::path find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty entry in PATH stands for the current directory.
        fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        // Directories can pass the X_OK test too, hence the second check.
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) {
            return candidate;
        }
    }
    return {};
}

// The limit is looked at only between tries, so a slow `ready` or the last sleep can overrun it.
bool poll_until(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

bool terminal_is_raw(const fs::path& tty) {
    // O_NOCTTY keeps the test program from gaining this terminal as its controlling one.
    const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct termios modes {};
    // Both line editing and echo must be off; a terminal whose modes cannot be read counts as not
    // raw.
    const bool raw = ::tcgetattr(fd, &modes) == 0 && (modes.c_lflag & (ICANON | ECHO)) == 0;
    ::close(fd);
    return raw;
}

Process::Process(const std::vector<std::string>& argv,
                 const std::vector<std::pair<std::string, std::string>>& environment, const fs::path& log) {
    // Everything the child needs is made before the fork.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    // Several processes can share one log, so each write has to go to its end. The child's copies
    // made by dup2 do not inherit O_CLOEXEC, so they outlast execv while this descriptor does not.
    const int log_fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_ = ::fork();
    // A group of its own lets the destructor signal the child and its descendants through -pid_
    // without hitting the test program. If the fork failed, pid_ is -1 and running() and the
    // destructor treat it as nothing to do.
    if (pid_ == 0) {
        ::setpgid(0, 0);
        const int null_fd = ::open("/dev/null", O_RDONLY);
        ::dup2(null_fd, 0);
        if (log_fd >= 0) {
            ::dup2(log_fd, 1);
            ::dup2(log_fd, 2);
        }
        for (const auto& [name, value] : environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        ::execv(args[0], args.data());
        _exit(127);
    }
    if (log_fd >= 0) {
        ::close(log_fd);
    }
}

Process::~Process() {
    if (pid_ <= 0 || !running()) {
        return;
    }
    // Asked first, so that an X server removes its lock and socket.
    ::kill(-pid_, SIGTERM);
    if (wait_exit(5s)) {
        return;
    }
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

// waitpid reports an ended child only once, so the status is kept and later calls answer from it.
// A child ended by SIGTERM (15) gives 143.
bool Process::running() {
    if (pid_ <= 0 || status_) {
        return false;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

std::optional<int> Process::wait_exit(std::chrono::milliseconds limit) {
    // The poll's own result is not needed: status_ is still empty if the child outlived the limit
    // or was never forked.
    poll_until([&] { return !running(); }, limit);
    return status_;
}

XDisplay::XDisplay(fs::path log) : log_(std::move(log)) {
    const fs::path server = find_program("Xvfb");
    // The server must inherit the write end, whose number it gets as an argument, so only the read
    // end is marked close-on-exec.
    int fds[2];
    if (server.empty() || ::pipe(fds) != 0) {
        return;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // -displayfd: the server picks a free display number and writes it here
    // once it takes connections, so tests running side by side never meet.
    server_.emplace(std::vector<std::string>{server.string(), "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                                             "-screen", "0", "1024x768x24"},
                    std::vector<std::pair<std::string, std::string>>{}, log_);
    ::close(fds[1]);
    // With this process's copy of the write end closed, a server that dies gives end of file below
    // instead of using up the 20 seconds.
    std::string number;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        struct pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) {
            continue;
        }
        char buffer[16];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;  // the server ended without a display
        }
        number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    // The number may arrive in pieces, and only the newline shows that it is whole: "99\n" becomes
    // ":99".
    if (number.find('\n') != std::string::npos) {
        display_ = ":" + number.substr(0, number.find('\n'));
    }
}

std::optional<int> XDisplay::run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    // Leaving this function destroys the Process, which stops a client that overran the limit.
    Process process(argv, {{"DISPLAY", display_}}, log_);
    return process.wait_exit(limit);
}

std::optional<std::string> XDisplay::output_of(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    const fs::path out = log_.string() + ".out";
    // Process appends to its log, so an earlier client's output would otherwise come first.
    fs::remove(out);
    {
        Process process(argv, {{"DISPLAY", display_}}, out);
        // A client still running at the limit gives an empty optional, which also differs from 0.
        if (process.wait_exit(limit) != 0) {
            return std::nullopt;
        }
    }
    std::ifstream in(out);
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

}  // namespace e2e
