/*
 * Holds the current run's child and directory in process-wide variables, which the two setters
 * fill and end_running_game() uses up: it stops and reaps the child first, then deletes the
 * directory.
 */
#include "platform/dos/running_game.hpp"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "platform/dos/child_process.hpp"

namespace platform::dos {
namespace {

pid_t child = 0;
bool child_group = false;
std::string directory;

}  // namespace

void running_game_child(pid_t pid, bool own_group) {
    child = pid;
    child_group = own_group;
}

void running_game_directory(const char* path) { directory = path != nullptr ? path : ""; }

void end_running_game() {
    if (child > 0) {
        const pid_t pid = child;
        // A negative pid makes kill() signal the whole process group. SIGCONT follows SIGTERM
        // because a stopped process cannot act on SIGTERM until it is continued.
        const pid_t target = child_group ? -pid : pid;
        // Cleared before the wait, so a repeated call does not signal this pid again.
        child = 0;
        ::kill(target, SIGTERM);
        ::kill(target, SIGCONT);
        const auto give_up = std::chrono::steady_clock::now() + end_grace;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // If the loop already reaped the child, this gives -1, not 0, so SIGKILL is never sent to
        // a pid that may have been reused.
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            ::kill(target, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
    }
    if (!directory.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
        directory.clear();
    }
}

}  // namespace platform::dos
