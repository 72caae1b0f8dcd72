#include "platform/dos/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>

#include "platform/dos/retry_interrupted.hpp"
#include "platform/dos/running_game.hpp"
#include "platform/dos/unique_fd.hpp"
#include "platform/host/signal_hub.hpp"

extern char** environ;

namespace platform::dos {
namespace {

// What the parent does while a child runs, like system(): the keyboard's
// interrupt and quit are the game's alone (an interrupt another process
// sends still stops the editor, as SIGTERM does), and each SIGCHLD (an end, a stop)
// wakes the signal hub, so the wait wakes for it whatever else it sleeps
// on; unlike a pidfd, it wakes for a game stopped by Ctrl-Z too. The child
// gets the signal state the editor started from.
class ChildSignals {
public:
    ChildSignals() {
        sigset_t unblock;
        sigemptyset(&unblock);
        sigaddset(&unblock, SIGCHLD);
        ::pthread_sigmask(SIG_UNBLOCK, &unblock, &mask_);
    }
    ChildSignals(const ChildSignals&) = delete;
    ChildSignals& operator=(const ChildSignals&) = delete;
    ~ChildSignals() { ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr); }

    int wake_fd() const { return host::signal_wake_fd(); }
    void drain() const { host::drain_signal_wakes(); }

    // In the child, between fork and exec: only async-signal-safe calls. No
    // signal stays blocked, whatever the editor blocked for its own use, and
    // a write past the file size limit ends the child as it would anywhere.
    void give_to_child() const {
        keyboard_.restore_in_child();
        interrupt_.restore_in_child();
        child_.restore_in_child();
        struct sigaction by_default {};
        by_default.sa_handler = SIG_DFL;
        sigemptyset(&by_default.sa_mask);
        ::sigaction(SIGXFSZ, &by_default, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
    }

private:
    host::SignalRegistration keyboard_{{SIGQUIT}, host::SignalUse::ignore};
    host::SignalRegistration interrupt_{{SIGINT}, host::SignalUse::ignored_unless_sent};
    host::SignalRegistration child_{{SIGCHLD}, host::SignalUse::watch};
    sigset_t mask_{};
};

// The game was stopped (Ctrl-Z reached it and us alike): the editor stops
// too, as the shell expects of a job, and once continued lets the game go on.
// The editor's own SIGTSTP handler stands aside meanwhile; where the stop is
// refused (an orphaned process group), the game simply goes on.
void stop_with(pid_t child) {
    host::stop_as_sigtstp();
    ::kill(child, SIGCONT);
}

// Blocks until the child ends; a stop is followed when `follow_stops`.
int wait_blocking(pid_t pid, bool follow_stops) {
    int status = 0;
    pid_t waited = -1;
    while ((waited = retry_interrupted([&] { return ::waitpid(pid, &status, follow_stops ? WUNTRACED : 0); })) ==
               pid &&
           WIFSTOPPED(status)) {
        stop_with(pid);
    }
    return status;
}

// SIGTERM, then SIGKILL once the grace is over; reaped either way.
void end_child(pid_t pid, bool own_group, const ChildSignals& signals) {
    const pid_t target = own_group ? -pid : pid;
    ::kill(target, SIGTERM);
    ::kill(target, SIGCONT);  // a stopped child could not act on it
    const auto give_up = std::chrono::steady_clock::now() + end_grace;
    for (;;) {
        signals.drain();
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        struct pollfd wake {signals.wake_fd(), POLLIN, 0};
        ::poll(&wake, 1, static_cast<int>(left.count()));
    }
    ::kill(target, SIGKILL);
    wait_blocking(pid, false);
}

std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (const std::string& s : strings) {
        out.push_back(const_cast<char*>(s.c_str()));
    }
    out.push_back(nullptr);
    return out;
}

// In the child, between fork and exec: only async-signal-safe calls. A
// failure on the way is told through `report_fd`.
[[noreturn]] void become_child(const ChildLaunch& launch, const ChildSignals& signals, char* const* argv,
                               char* const* envp, int report_fd, pid_t editor) {
    signals.give_to_child();
    bool ready = ::fchdir(launch.cwd_fd) == 0;
#ifdef __linux__
    // An editor killed outright (SIGKILL) cannot end a game in a window of
    // its own; the kernel does it then, with SIGKILL too: DOSBox loses a
    // SIGTERM that comes while it starts, and there is no one left to follow
    // it up. An editor already gone before this took hold is seen as a new
    // parent.
    if (ready && launch.ends_with_editor) {
        ready = ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == editor;
    }
#else
    static_cast<void>(editor);
#endif
    if (ready && launch.own_process_group) {
        ready = ::setpgid(0, 0) == 0;
    }
    if (ready && launch.input_fd >= 0) {
        ready = ::dup2(launch.input_fd, STDIN_FILENO) >= 0;
    }
    if (ready && launch.output_fd >= 0) {
        ready = ::dup2(launch.output_fd, STDOUT_FILENO) >= 0 && ::dup2(launch.output_fd, STDERR_FILENO) >= 0;
    }
    if (ready) {
        ::execve(launch.path.c_str(), argv, envp);
    }
    const int error = errno;
    if (::write(report_fd, &error, sizeof error) < 0) {
        // Nothing left to tell with: the exit status 127 says what a shell would.
    }
    ::_exit(127);
}

// The started child waited for to its end, with the front-end where one can
// be woken for it.
ChildEnd wait_for_end(pid_t pid, bool own_group, platform::FrontEnd* front_end, platform::ProgramScreen screen,
                      const std::function<void()>& on_stop, const ChildSignals& signals) {
    const bool follow_stops = screen == platform::ProgramScreen::terminal;
    for (;;) {
        signals.drain();
        int status = 0;
        const pid_t waited = ::waitpid(pid, &status, WNOHANG | (follow_stops ? WUNTRACED : 0));
        if (waited == pid) {
            if (WIFSTOPPED(status)) {
                stop_with(pid);
                continue;
            }
            return {0, false, status};
        }
        if (waited < 0 && errno != EINTR) {
            return {errno, false, 0};
        }
        // Without its pipe (no descriptor left) nothing could wake a wait
        // with the front-end: the end is simply waited for.
        const bool can_wake = front_end != nullptr && signals.wake_fd() >= 0;
        const auto woke = can_wake ? front_end->wait_for_program(signals.wake_fd(), screen) : std::nullopt;
        if (!woke) {
            return {0, false, wait_blocking(pid, follow_stops)};
        }
        if (*woke == platform::ProgramWait::stop_requested) {
            if (on_stop) {
                on_stop();
            }
            end_child(pid, own_group, signals);
            return {0, true, 0};
        }
    }
}

}  // namespace

ChildEnd run_child(const ChildLaunch& launch, platform::FrontEnd* front_end, platform::ProgramScreen screen,
                   const std::function<void()>& on_stop) {
    // The child reports a failed exec through this pipe; a successful exec
    // closes it unwritten, so the game's own exit codes stay its own.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return {errno, false, 0};
    }
    UniqueFd report_read(report[0]);
    UniqueFd report_write(report[1]);
    // Everything the child needs is made before the fork: after it, only
    // async-signal-safe calls.
    const std::vector<char*> argv = pointers(launch.argv);
    const std::vector<char*> env = pointers(launch.env);
    char* const* envp = launch.env.empty() ? environ : env.data();

    const ChildSignals signals;
    const pid_t editor = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        become_child(launch, signals, argv.data(), envp, report_write.get(), editor);
    }
    if (pid < 0) {
        return {errno, false, 0};
    }
    if (launch.own_process_group) {
        ::setpgid(pid, pid);  // as the child does: whichever runs first
    }
    // Known to the whole process until it is reaped, for a way out past this wait.
    running_game_child(pid, launch.own_process_group);
    struct Reaped {
        Reaped() = default;
        Reaped(const Reaped&) = delete;
        Reaped& operator=(const Reaped&) = delete;
        ~Reaped() { running_game_child(0, false); }
    } const reaped;
    report_write.reset();
    int exec_error = 0;
    const ssize_t reported = retry_interrupted([&] { return ::read(report_read.get(), &exec_error, sizeof exec_error); });
    if (reported > 0) {
        wait_blocking(pid, false);
        return {exec_error == 0 ? ENOEXEC : exec_error, false, 0};
    }
    return wait_for_end(pid, launch.own_process_group, front_end, screen, on_stop, signals);
}

}  // namespace platform::dos
