#pragma once
// Opening a path of the working directory so that no step of it leaves the
// directory: symbolic links are followed only while they stay inside it (or
// a directory below it); an absolute link, a ".." above it, or a link that
// leads out of it fails with EXDEV. The host resolves and opens in one call,
// so a link swapped in between a listing and the open is caught at the open.

#include <string>

#include "platform/dos/host_result.hpp"
#include "platform/dos/unique_fd.hpp"

namespace platform::dos {

// As many links as the host itself follows before it gives up (ELOOP).
inline constexpr int most_links = 40;

// The target of the symbolic link `name` of the directory `dir_fd`, as a
// path that stays inside may lead on: relative and not empty. An absolute
// target leads out of the directory (EXDEV); an empty one names nothing
// (ENOENT).
HostResult<std::string> relative_link_target(int dir_fd, const char* name);

// Opens `path` relative to the directory `dir_fd` with `flags` (no O_CREAT;
// O_CLOEXEC is added). The kernel's openat2 with RESOLVE_BENEATH where it
// has one, else the walk below.
HostResult<UniqueFd> open_beneath(int dir_fd, const std::string& path, int flags);

// The same rule for a kernel without openat2 (before Linux 5.6): the path
// walked one name at a time, each opened without following a link, each
// link read and walked in its turn, ".." taking back the last directory
// entered and never the one the walk started from.
HostResult<UniqueFd> open_beneath_by_walk(int dir_fd, const std::string& path, int flags);

// A failure of the calls above as the user is told it: their EXDEV is a
// link that leads out of the directory, a refusal of our own.
inline HostError told_as_refusal(const HostError& error) {
    return error.number == EXDEV ? HostError{EXDEV, Refusal::outside_link} : error;
}

}  // namespace platform::dos
