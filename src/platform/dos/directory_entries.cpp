/*
 * Walks a directory once with readdir, handing on each entry and holding back a read error until
 * the stream is closed.
 */
#include "platform/dos/directory_entries.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform::dos {

std::optional<HostError> for_each_entry(int dir_fd, const std::function<void(const dirent&)>& visit) {
    // Opening "." anew gives a read position of its own; a dup would share the caller's.
    const int own_fd = ::openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own_fd < 0) {
        return errno_error();
    }
    DIR* dir = ::fdopendir(own_fd);
    if (dir == nullptr) {
        const HostError error = errno_error();
        ::close(own_fd);
        return error;
    }
    int error = 0;
    for (;;) {
        // readdir tells its end from its failure only by errno.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        // The next readdir may overwrite the entry, so `visit` must copy what it keeps.
        visit(*entry);
    }
    ::closedir(dir);
    if (error != 0) {
        return HostError{error, Refusal::none};
    }
    return std::nullopt;
}

}  // namespace platform::dos
