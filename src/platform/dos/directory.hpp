#pragma once
// The current directory as DOS sees it: every host entry not hidden (its name
// not starting with '.') that is a track or fits 8.3 by itself, under one DOS
// name: its own when it fits 8.3, else, for a track, a short alias. Entries
// that are neither (a long name that is not a track) have no DOS name and
// cannot be reached. Directories and other non-files share the names too, as
// they would on a DOS disk, but only regular files are listed or opened.
//
// The names depend only on the set of host names, never on the order the
// host lists them in, so a search and a later open agree on every alias.

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_name.hpp"

namespace platform::dos {

// What an entry is, as far as a track can be read from it.
enum class EntryKind : std::uint8_t {
    file,          // a regular file, through symbolic links inside the directory if need be
    outside_link,  // a symbolic link that leads out of the directory
    missing,       // a symbolic link to nothing, inside the directory
    other,         // a directory, a pipe, a device, a loop of links
};

struct DirectoryEntry {
    std::string host_name;
    EntryKind kind = EntryKind::other;
    DosName dos_name;
};

// What the entry `entry` of the directory `dir_fd` is, by its d_type where
// the file system gives one.
EntryKind kind_of(int dir_fd, const dirent& entry);
// What the entry named `name` is now; nothing when there is none.
std::optional<EntryKind> kind_of(int dir_fd, const std::string& name);
// What the entry named `name` is, given its own status (lstat's, links not followed).
EntryKind kind_of(int dir_fd, const std::string& name, const struct stat& own);

// Gives each entry its DOS name and sorts the entries by it; entries that
// get none are dropped. In host-name order (bytes), a name that fits keeps
// itself unless an earlier one took it (a twin differing only in case);
// then, again in host-name order, every other track gets the lowest free
// alias of its stem. Names that fit are served first, so an alias never
// takes a name a file has by itself.
void assign_dos_names(std::vector<DirectoryEntry>& entries);

// The entry holding `name`; null when none does. `entries` as named above.
const DirectoryEntry* find_entry(const std::vector<DirectoryEntry>& entries, const DosName& name);

}  // namespace platform::dos
