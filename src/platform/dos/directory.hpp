#pragma once
// The current directory as DOS sees it: every host entry not hidden (its name
// not starting with '.') under one DOS name, its own when it fits 8.3, else a
// short alias. Directories and other non-files share the names too, as they
// would on a DOS disk, but only regular files are listed or opened.
//
// The names depend only on the set of host names, never on the order the
// host lists them in, so a search and a later open agree on every alias.

#include <string>
#include <vector>

#include "platform/dos/dos_name.hpp"

namespace platform::dos {

struct DirectoryEntry {
    std::string host_name;
    bool regular = false;  // a regular file, through a symbolic link if need be
    DosName dos_name;
};

// Gives each entry its DOS name and sorts the entries by it. In host-name
// order (bytes), a name that fits keeps itself unless an earlier one took it
// (a twin differing only in case); then, again in host-name order, every
// other entry gets the lowest free alias of its stem. Names that fit are
// served first, so an alias never takes a name a file has by itself.
void assign_dos_names(std::vector<DirectoryEntry>& entries);

// Reads the directory open as `dir_fd` into `entries`, named and sorted.
// 0, or the errno the host reported.
int read_directory(int dir_fd, std::vector<DirectoryEntry>& entries);

// The entry holding `name`; null when none does. `entries` as read above.
const DirectoryEntry* find_entry(const std::vector<DirectoryEntry>& entries, const DosName& name);

}  // namespace platform::dos
