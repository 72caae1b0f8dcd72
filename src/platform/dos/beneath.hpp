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

// Opens `path` relative to the directory `dir_fd` with `flags` (no O_CREAT;
// O_CLOEXEC is added). The kernel's openat2 with RESOLVE_BENEATH where it
// has one, else the walk below.
HostResult<UniqueFd> open_beneath(int dir_fd, const std::string& path, int flags);

// The same rule for a kernel without openat2 (before Linux 5.6): the path
// walked one name at a time, each opened without following a link, each
// link read and walked in its turn, ".." taking back the last directory
// entered and never the one the walk started from.
HostResult<UniqueFd> open_beneath_by_walk(int dir_fd, const std::string& path, int flags);

}  // namespace platform::dos
