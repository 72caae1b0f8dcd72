#pragma once
// The DOS names of the working directory without holding the directory. Most
// host names are "plain": ASCII, fitting 8.3 by themselves, their letters all
// of one case, no "~". A plain name is found by its own spelling, upper case
// or lower case, with one look at the file itself. The index keeps the rest,
// the few names whose DOS name cannot be guessed from it: long names (with
// their aliases), names of mixed case or beyond ASCII, names holding "~" (an
// alias could meet them), and every name that shares its DOS name with
// another (case twins). It gives exactly the names directory.hpp gives the
// whole directory, for those names compete only among themselves.
//
// The index is read again only when the directory's modification time
// changed, or when it was read so soon after that time that a change in the
// same tick of the file system's clock could go unseen.

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/directory.hpp"
#include "platform/dos/dos_name.hpp"
#include "platform/dos/host_result.hpp"
#include "platform/dos/search_pattern.hpp"

namespace platform::dos {

class DirectoryIndex {
public:
    // The entry `name` means in the directory `dir_fd` now: from the index,
    // else the plain name spelled in upper case, else in lower case; a plain
    // name is never both kept and looked up.
    std::optional<DirectoryEntry> find(int dir_fd, const DosName& name) const;
    // The DOS name of the host entry `host_name`; none for one DOS cannot reach.
    std::optional<DosName> dos_name_of(int dir_fd, const std::string& host_name) const;
    // The entry whose host name is `folded` but for ASCII case (given in
    // lower case): the one its DOS name means where it fits 8.3, else the
    // first in DOS order.
    std::optional<DirectoryEntry> find_host(int dir_fd, const std::string& folded) const;

    // Whether the directory can have changed since the index was read.
    bool stale(int dir_fd) const;
    // The same, from the directory's status as fstat gives it now.
    bool stale(const struct stat& directory_now) const;
    // The hidden names that look like a save's temporary file, as read.
    const std::vector<std::string>& temporaries() const { return temporaries_; }

private:
    friend struct IndexReader;
    std::vector<DirectoryEntry> kept_;  // sorted by DOS name
    std::vector<std::string> temporaries_;
    dev_t device_ = 0;                  // the directory read
    ino_t inode_ = 0;
    timespec modified_{};               // its modification time as read
    bool trusted_ = false;              // read late enough after it
};

// A host name as find_host() compares it: its ASCII letters in lower case.
std::string folded(std::string host_name);

// Whether what was read of a directory from `started` on can be trusted
// while its modification time stays `modified`: the reading began long
// enough after that time for a change in the same tick to be impossible.
bool read_late_enough(const timespec& modified, const timespec& started);

// A page of a directory search: the tracks matching a pattern, after a name,
// in DOS order, at most a given number, and whether more follow.
struct TrackPage {
    std::vector<DirectoryEntry> tracks;
    bool more = false;
    std::optional<DosName> next_after;  // where the next page starts, when more follow
};

// The index for `dir_fd`: `current` (or, without one, the index this
// process read last, if it is of the same directory) when the directory has
// not changed since it was read, else read again (one reading of the
// directory). So the start-up's look at a long name on the command line
// and the editor's first open share one reading.
HostResult<std::shared_ptr<const DirectoryIndex>> fresh_index(int dir_fd,
                                                              std::shared_ptr<const DirectoryIndex> current);
// The same without reading: `current` or the index read last, while the
// directory (its status `directory_now`) has not changed since; else null.
std::shared_ptr<const DirectoryIndex> unchanged_index(const struct stat& directory_now,
                                                      std::shared_ptr<const DirectoryIndex> current);

// One reading of the directory: the index read again and, from the same
// reading, the first `limit` tracks (regular files, links inside included)
// matching `pattern` whose DOS names come after `after`.
HostResult<std::pair<std::shared_ptr<const DirectoryIndex>, TrackPage>> list_tracks(
    int dir_fd, const SearchPattern& pattern, const std::optional<DosName>& after, std::size_t limit);

}  // namespace platform::dos
