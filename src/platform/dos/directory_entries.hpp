#pragma once
// Reading a host directory from its first entry, whatever an earlier reading
// of the same descriptor did: through a descriptor of its own, which the
// stream closes with itself.

#include <dirent.h>

#include <functional>
#include <optional>

#include "platform/dos/host_result.hpp"

namespace platform::dos {

// Hands every entry of the directory `dir_fd` to `visit`, "." and ".."
// included; the host's error when the directory could not be read to its end.
std::optional<HostError> for_each_entry(int dir_fd, const std::function<void(const dirent&)>& visit);

}  // namespace platform::dos
