#pragma once
// Where a save under a name of the directory lands, and whether it may: the
// entry at the end of the name's symbolic links (the name itself when it is
// none), each link resolved inside the directory. A save never replaces a
// file outside the directory, a file that is not a track, or one that the
// process could not have written in place.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/dos/host_result.hpp"
#include "platform/dos/unique_fd.hpp"

namespace platform::dos {

struct SaveTarget {
    UniqueFd dir;                         // the directory holding it: the working one or one below it
    std::string name;                     // its name there
    std::optional<struct stat> existing;  // as it is now; none for a file still to be made
};

// The target of a save under `name` in the directory `dir_fd`, resolved at
// this moment. Refused: a link leading outside (EXDEV), a directory
// (EISDIR), anything else that is not a regular file, a name whose
// extension is not "trk", a file without write permission bits, a file the
// process may not write, a directory the process may not make the save's
// file in: the working one or the target's (EACCES each); or the host's
// errno.
HostResult<SaveTarget> find_save_target(int dir_fd, const std::string& name);

}  // namespace platform::dos
