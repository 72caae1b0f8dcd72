/*
 * Makes a directory for one run, named after this process, and clears away those whose process has
 * gone. make() sweeps the base first and then creates its own directory; the object owns it from
 * there, and its destructor removes the whole tree. While the object lives, its path is also
 * registered through running_game_directory().
 */
#include "platform/dos/private_directory.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/dos/run_base.hpp"
#include "platform/dos/running_game.hpp"

namespace platform::dos {
namespace {

constexpr std::string_view prefix = "trkedit-run-";
constexpr std::size_t unique_part = 6;  // mkdtemp's XXXXXX

void remove_tree(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);  // links inside are removed, never followed
}

}  // namespace

int run_directory_owner(std::string_view name) {
    if (!name.starts_with(prefix)) {
        return 0;
    }
    name.remove_prefix(prefix.size());
    // "4321-aB3xYz" has its dash at 4 and 11 - 4 - 1 = 6 characters after it, so the owner is
    // 4321. "12x-aB3xYz" fails because the number must end right at the dash.
    const auto dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || name.size() - dash - 1 != unique_part) {
        return 0;
    }
    int pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    return error == std::errc{} && end == name.data() + dash && pid > 0 ? pid : 0;
}

void remove_stale_run_directories(const std::string& base) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const int pid = run_directory_owner(entry.path().filename().string());
        struct stat st {};
        // lstat() looks at the entry itself, so a link to a directory is passed over. This
        // process's own directories are skipped as well, since a run may be using them.
        if (pid == 0 || pid == ::getpid() || ::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::getuid()) {
            continue;
        }
        // Only a process that is certainly gone: one of another user's (EPERM) may be ours in another guise.
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            remove_tree(entry.path());
        }
    }
}

void remove_stale_run_directories() {
    const RunBase base = choose_run_base(std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"), ::getuid());
    if (base.path) {
        remove_stale_run_directories(*base.path);
    }
}

HostResult<PrivateDirectory> PrivateDirectory::make(const std::string& base) {
    remove_stale_run_directories(base);
    std::string pattern = base + (base.ends_with('/') ? "" : "/") + std::string(prefix) +
                          std::to_string(::getpid()) + "-" + std::string(unique_part, 'X');
    // mkdtemp() writes the unique letters over the X's in place, so `pattern` holds the finished
    // path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return errno_error();
    }
    return PrivateDirectory(pattern);
}

PrivateDirectory::PrivateDirectory(std::filesystem::path path) : path_(std::move(path)) {
    // The member is handed on, not the parameter, which has been moved from by now.
    running_game_directory(path_.c_str());
}

PrivateDirectory::~PrivateDirectory() {
    // An object that was moved from has an empty path and must neither unregister nor remove what
    // its successor owns.
    if (!path_.empty()) {
        running_game_directory(nullptr);
        remove_tree(path_);
    }
}

}  // namespace platform::dos
