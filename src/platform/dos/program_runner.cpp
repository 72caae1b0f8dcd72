/*
 * Finds a program by name without regard to case and runs it, either directly on the host or under
 * DOSBox. find_program() looks in the given directory first and then along the search path, and
 * the path it returns goes to run_found_program(), which picks the way to run it by
 * program_kind(). The two share a convention: a leading "./" means the file lies in `dir_fd`
 * itself. A program that could not be run gives a not_run() outcome with the reason in words.
 */
#include "platform/dos/program_runner.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/dos/child_process.hpp"
#include "platform/dos/directory_entries.hpp"
#include "platform/dos/dos_name.hpp"
#include "platform/dos/dosbox_run.hpp"
#include "platform/dos/program_kind.hpp"
#include "platform/dos/search_path.hpp"
#include "platform/dos/unique_fd.hpp"

namespace platform::dos {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for `b` and would read past
    // a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upper_ascii(static_cast<std::uint8_t>(x)) == upper_ascii(static_cast<std::uint8_t>(y));
           });
}

// The regular file of `dir_fd` spelt `program` in any case: the exact
// spelling if there is one, else the first in byte order.
std::optional<std::string> find_in(int dir_fd, std::string_view program) {
    std::vector<std::string> found;
    // A directory that cannot be read to its end is searched as far as it could be.
    (void)for_each_entry(dir_fd, [&](const dirent& entry) {
        struct stat st {};
        // The flag 0 makes fstatat() follow links, so a link to a regular file is found, under the
        // link's own name.
        if (same_ignoring_case(entry.d_name, program) && ::fstatat(dir_fd, entry.d_name, &st, 0) == 0 &&
            S_ISREG(st.st_mode)) {
            found.emplace_back(entry.d_name);
        }
    });
    if (found.empty()) {
        return std::nullopt;
    }
    if (std::find(found.begin(), found.end(), program) != found.end()) {
        return std::string(program);
    }
    // The smallest name is taken so that the choice does not hang on the order the directory lists
    // its entries in: of "Zv.com" and "ZV.COM", a search for "zv.com" gives "ZV.COM".
    return *std::min_element(found.begin(), found.end());
}

// The directory `dir_fd` stands for, as a path DOSBox can mount.
std::optional<std::string> directory_path(int dir_fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(dir_fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    // The count is tested before the buffer, which a failed readlink() leaves unset. A descriptor
    // with no place in the file system, such as a pipe, has a target that does not begin with "/".
    // readlink() adds no terminator, so the string below is made from `n`.
    if (n <= 0 || target[0] != '/') {
        return std::nullopt;
    }
    return std::string(target, static_cast<std::size_t>(n));
}

RunOutcome run_on_host(int dir_fd, const std::string& path, const char* program, platform::FrontEnd* front_end,
                       const std::function<void()>& on_stop) {
    ChildLaunch launch;
    launch.path = path;
    launch.argv = {program};
    launch.cwd_fd = dir_fd;
    if (front_end != nullptr) {
        front_end->suspend();
    }
    const ChildEnd end = run_child(launch, front_end, platform::ProgramScreen::terminal, on_stop);
    // Resumed before the result is looked at, so that each of the returns below leaves the front
    // end as it was found.
    if (front_end != nullptr) {
        front_end->resume();
    }
    // The order matters: the status is read only once a failed start and a requested stop are
    // ruled out.
    if (end.exec_error != 0) {
        return not_run(std::string(program) + " could not be started: " + host_words(end.exec_error));
    }
    if (end.stop_requested) {
        return not_run(std::string(ended_by_stop));
    }
    if (WIFEXITED(end.status)) {
        return {static_cast<std::int16_t>(WEXITSTATUS(end.status)), {}};
    }
    if (WIFSIGNALED(end.status)) {
        // A death by signal is told as a shell tells it, 128 plus the number: signal 11 gives 139.
        return {static_cast<std::int16_t>(128 + WTERMSIG(end.status)), {}};
    }
    return not_run(std::string(program) + " gave no exit status back");
}

}  // namespace

std::optional<std::string> find_program(int dir_fd, std::string_view program, const char* search_path) {
    // A name with a slash would be a path, while find_in() compares against single directory
    // entries.
    if (program.empty() || program.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    if (const auto here = find_in(dir_fd, program)) {
        return "./" + *here;
    }
    for (const std::string_view element : search_path_directories(search_path)) {
        const auto dir_path = absolute_directory(element);
        if (!dir_path) {
            continue;
        }
        // Opened anew for each element and closed at the end of its turn; a directory that cannot
        // be opened is passed over like one without the program.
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

RunOutcome run_found_program(int dir_fd, const std::string& path, const char* program,
                             platform::FrontEnd* front_end, const std::function<void()>& on_stop) {
    switch (program_kind(dir_fd, path)) {
    case ProgramKind::unreadable:
        return not_run(path + " cannot be read");
    case ProgramKind::host_not_executable:
        return not_run(path + " is a program of this host without its execute permission");
    case ProgramKind::host:
        return run_on_host(dir_fd, path, program, front_end, on_stop);
    case ProgramKind::dos:
        break;
    }
    const auto slash = path.rfind('/');
    const std::string file_name = path.substr(slash + 1);
    // "./ZV.COM" is relative to `dir_fd`, not to this process's working directory, so its
    // directory is asked of the descriptor. For "/opt/zv/ZV.COM" the text before the last slash,
    // "/opt/zv", serves as it stands.
    std::optional<std::string> dir = path.starts_with("./") ? directory_path(dir_fd) : path.substr(0, slash);
    if (!dir) {
        return not_run("the directory of " + path + " has no name to mount");
    }
    return run_under_dosbox(*dir, file_name, front_end, on_stop);
}

}  // namespace platform::dos
