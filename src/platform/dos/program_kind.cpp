/*
 * Sorts a program file by its first four bytes, and asks for execute permission only when they
 * mark it as the host's own.
 */
#include "platform/dos/program_kind.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "platform/dos/retry_interrupted.hpp"
#include "platform/dos/unique_fd.hpp"

namespace platform::dos {

ProgramKind program_kind(int dir_fd, const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer.
    const UniqueFd file(::openat(dir_fd, path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file) {
        return ProgramKind::unreadable;
    }
    std::array<char, 4> start{};
    std::size_t got = 0;
    while (got < start.size()) {
        const ssize_t n = retry_interrupted([&] { return ::read(file.get(), start.data() + got, start.size() - got); });
        if (n < 0) {
            return ProgramKind::unreadable;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    const std::string_view head(start.data(), got);
    // The literal is split because "E" is a hex digit and would be read as part of the \x7f
    // escape. A file shorter than a mark cannot match it, so an empty one counts as DOS.
    const bool host = head.starts_with("\x7f" "ELF") || head.starts_with("#!");
    if (!host) {
        return ProgramKind::dos;
    }
    // AT_EACCESS checks with the effective IDs, the ones an exec goes by.
    return ::faccessat(dir_fd, path.c_str(), X_OK, AT_EACCESS) == 0 ? ProgramKind::host
                                                                    : ProgramKind::host_not_executable;
}

}  // namespace platform::dos
