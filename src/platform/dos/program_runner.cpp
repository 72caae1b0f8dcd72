#include "platform/dos/program_runner.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/dos/dos_name.hpp"
#include "platform/dos/retry_interrupted.hpp"
#include "platform/dos/unique_fd.hpp"

extern char** environ;

namespace platform::dos {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upper_ascii(static_cast<std::uint8_t>(x)) == upper_ascii(static_cast<std::uint8_t>(y));
           });
}

// The regular file of `dir_fd` spelt `program` in any case: the exact
// spelling if there is one, else the first in byte order.
std::optional<std::string> find_in(int dir_fd, std::string_view program) {
    const int own_fd = ::openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own_fd < 0) {
        return std::nullopt;
    }
    DIR* dir = ::fdopendir(own_fd);
    if (dir == nullptr) {
        ::close(own_fd);
        return std::nullopt;
    }
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        if (same_ignoring_case(entry->d_name, program) && ::fstatat(own_fd, entry->d_name, &st, 0) == 0 &&
            S_ISREG(st.st_mode)) {
            found.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    if (found.empty()) {
        return std::nullopt;
    }
    if (std::find(found.begin(), found.end(), program) != found.end()) {
        return std::string(program);
    }
    return *std::min_element(found.begin(), found.end());
}

// A PATH directory as an absolute path: the child starts in the working
// directory, where a relative one would no longer mean the same.
std::optional<std::string> absolute(std::string_view dir) {
    if (dir.front() == '/') {
        return std::string(dir);
    }
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) {
        return std::nullopt;
    }
    return std::string(cwd) + "/" + std::string(dir);
}

// What the parent does while a child has the terminal, like system(): the
// keyboard's interrupt and quit are the game's alone, and SIGCHLD waits for
// our own waitpid. The child gets the signal state the editor started from.
class ChildSignals {
public:
    ChildSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &interrupt_);
        ::sigaction(SIGQUIT, &ignore, &quit_);
        sigset_t child;
        sigemptyset(&child);
        sigaddset(&child, SIGCHLD);
        ::pthread_sigmask(SIG_BLOCK, &child, &mask_);
    }
    ChildSignals(const ChildSignals&) = delete;
    ChildSignals& operator=(const ChildSignals&) = delete;
    ~ChildSignals() {
        ::sigaction(SIGINT, &interrupt_, nullptr);
        ::sigaction(SIGQUIT, &quit_, nullptr);
        ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }

    // In the child, between fork and exec: only async-signal-safe calls. No
    // signal stays blocked, whatever the editor blocked for its own use.
    void give_to_child() const {
        ::sigaction(SIGINT, &interrupt_, nullptr);
        ::sigaction(SIGQUIT, &quit_, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
    }

private:
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
    sigset_t mask_{};
};

// The game was stopped (Ctrl-Z reached it and us alike): the editor stops
// too, as the shell expects of a job, and once continued lets the game go on.
// The editor's own SIGTSTP handler stands aside meanwhile; where the stop is
// refused (an orphaned process group), the game simply goes on.
void stop_with(pid_t child) {
    struct sigaction stop_default {};
    stop_default.sa_handler = SIG_DFL;
    sigemptyset(&stop_default.sa_mask);
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &stop_default, &ours);
    ::raise(SIGTSTP);
    ::sigaction(SIGTSTP, &ours, nullptr);
    ::kill(child, SIGCONT);
}

}  // namespace

std::optional<std::string> find_program(int dir_fd, std::string_view program, const char* search_path) {
    if (program.empty() || program.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    if (const auto here = find_in(dir_fd, program)) {
        return "./" + *here;
    }
    std::string_view path = search_path == nullptr ? std::string_view{} : search_path;
    while (!path.empty()) {
        const auto colon = path.find(':');
        const std::string_view element = path.substr(0, colon);
        path = colon == std::string_view::npos ? std::string_view{} : path.substr(colon + 1);
        if (element.empty()) {
            continue;
        }
        const auto dir_path = absolute(element);
        if (!dir_path) {
            continue;
        }
        UniqueFd dir(::open(dir_path->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!dir) {
            continue;
        }
        if (const auto there = find_in(dir.get(), program)) {
            return *dir_path + "/" + *there;
        }
    }
    return std::nullopt;
}

std::int16_t run_found_program(int dir_fd, const std::string& path, const char* program,
                               platform::FrontEnd* front_end) {
    // The child reports a failed exec through this pipe; a successful exec
    // closes it unwritten, so the game's own exit codes stay its own.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return -1;
    }
    UniqueFd report_read(report[0]);
    UniqueFd report_write(report[1]);
    char* const argv[] = {const_cast<char*>(program), nullptr};

    const ChildSignals signals;
    if (front_end != nullptr) {
        front_end->suspend();
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        signals.give_to_child();
        if (::fchdir(dir_fd) == 0) {
            ::execve(path.c_str(), argv, environ);
        }
        const int error = errno;
        if (::write(report_write.get(), &error, sizeof error) < 0) {
            // Nothing left to tell with: the exit status 127 says what a shell would.
        }
        ::_exit(127);
    }

    std::int16_t result = -1;
    if (pid > 0) {
        report_write.reset();
        int exec_error = 0;
        const ssize_t reported = retry_interrupted([&] { return ::read(report_read.get(), &exec_error, sizeof exec_error); });
        int status = 0;
        pid_t waited = -1;
        while ((waited = retry_interrupted([&] { return ::waitpid(pid, &status, WUNTRACED); })) == pid &&
               WIFSTOPPED(status)) {
            stop_with(pid);
        }
        if (reported == 0 && waited == pid) {
            if (WIFEXITED(status)) {
                result = static_cast<std::int16_t>(WEXITSTATUS(status));
            } else if (WIFSIGNALED(status)) {
                result = static_cast<std::int16_t>(128 + WTERMSIG(status));
            }
        }
    }
    if (front_end != nullptr) {
        front_end->resume();
    }
    return result;
}

}  // namespace platform::dos
