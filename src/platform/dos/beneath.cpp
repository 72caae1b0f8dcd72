#include "platform/dos/beneath.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
#define TRKEDIT_HAS_OPENAT2 1
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/retry_interrupted.hpp"

namespace platform::dos {
namespace {

HostError error(int number) { return {number, Refusal::none}; }

#ifdef TRKEDIT_HAS_OPENAT2
// Set once the kernel has said it has no openat2.
std::atomic<bool> kernel_lacks_openat2{false};

// The kernel's own answer; none when it has no openat2 to give one.
std::optional<HostResult<UniqueFd>> open_by_kernel(int dir_fd, const std::string& path, int flags) {
    open_how how{};
    how.flags = static_cast<decltype(how.flags)>(flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH;
    // A rename elsewhere in the tree while ".." is resolved makes the kernel
    // answer EAGAIN rather than risk a wrong answer: asked again, it settles.
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const long fd = retry_interrupted([&] { return ::syscall(SYS_openat2, dir_fd, path.c_str(), &how, sizeof how); });
        if (fd >= 0) {
            return UniqueFd(static_cast<int>(fd));
        }
        // Kernels before 5.6 have no openat2; container filters of their time
        // refuse the unknown call with EPERM, which no open of ours (no
        // O_NOATIME, no writing) can otherwise meet. The walk gives the same
        // answer.
        if (errno == ENOSYS || errno == EPERM) {
            kernel_lacks_openat2 = true;
            return std::nullopt;
        }
        if (errno != EAGAIN) {
            break;
        }
    }
    return errno_error();
}
#endif

// The names of a path in order, "." and ".." among them. A trailing slash
// asks for a directory: it walks on to ".".
std::deque<std::string> names_of(std::string_view path) {
    std::deque<std::string> names;
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at) {
            names.emplace_back(path.substr(at, slash - at));
        }
        at = slash + 1;
    }
    if (!path.empty() && path.back() == '/') {
        names.emplace_back(".");
    }
    return names;
}

}  // namespace

HostResult<std::string> relative_link_target(int dir_fd, const char* name) {
    std::array<char, 4096> target{};
    const ssize_t length = ::readlinkat(dir_fd, name, target.data(), target.size());
    if (length < 0) {
        return errno_error();
    }
    if (static_cast<std::size_t>(length) == target.size()) {
        return error(ENAMETOOLONG);
    }
    std::string text(target.data(), static_cast<std::size_t>(length));
    if (text.empty()) {
        return error(ENOENT);
    }
    if (text.front() == '/') {
        return error(EXDEV);
    }
    return text;
}

HostResult<UniqueFd> open_beneath(int dir_fd, const std::string& path, int flags) {
    assert((flags & O_CREAT) == 0);
#ifdef TRKEDIT_HAS_OPENAT2
    if (!kernel_lacks_openat2) {
        if (auto opened = open_by_kernel(dir_fd, path, flags)) {
            return std::move(*opened);
        }
    }
#endif
    return open_beneath_by_walk(dir_fd, path, flags);
}

HostResult<UniqueFd> open_beneath_by_walk(int dir_fd, const std::string& path, int flags) {
    assert((flags & O_CREAT) == 0);
    if (path.empty()) {
        return error(ENOENT);
    }
    if (path.front() == '/') {
        return error(EXDEV);
    }
    // The directories entered, the starting one first: ".." goes back to the
    // one before, by descriptor, so no rename elsewhere can lead it astray.
    std::vector<UniqueFd> entered;
    entered.emplace_back(::openat(dir_fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!entered.back()) {
        return errno_error();
    }
    std::deque<std::string> rest = names_of(path);
    int links = 0;
    while (!rest.empty()) {
        const std::string name = std::move(rest.front());
        rest.pop_front();
        const bool last = rest.empty();
        if (name == "..") {
            if (entered.size() == 1) {
                return error(EXDEV);
            }
            entered.pop_back();
            continue;
        }
        if (name == ".") {
            continue;
        }
        const int here = entered.back().get();
        struct stat st {};
        if (::fstatat(here, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            return errno_error();
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > most_links) {
                return error(ELOOP);
            }
            const auto target = relative_link_target(here, name.c_str());
            if (!target) {
                return target.error();
            }
            std::deque<std::string> expanded = names_of(*target);
            rest.insert(rest.begin(), expanded.begin(), expanded.end());
            continue;
        }
        // O_NOFOLLOW: a link swapped in since the look above fails the open
        // (ELOOP, ENOTDIR) instead of being followed unchecked.
        if (last) {
            UniqueFd file(::openat(here, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
            if (!file) {
                return errno_error();
            }
            return file;
        }
        if (!S_ISDIR(st.st_mode)) {
            return error(ENOTDIR);
        }
        UniqueFd next(::openat(here, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next) {
            return errno_error();
        }
        entered.push_back(std::move(next));
    }
    // The path ended in "." or "..": the directory the walk stands in.
    UniqueFd here(::openat(entered.back().get(), ".", flags | O_CLOEXEC));
    if (!here) {
        return errno_error();
    }
    return here;
}

}  // namespace platform::dos
