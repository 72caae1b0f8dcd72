#pragma once
// A name looked up in the working directory the cheapest way that gives what
// the whole directory's naming (directory.hpp) gives: the index while the
// directory has not changed since it was read; else the name's spellings
// (directory_spellings.hpp), where they settle it, as long as all the
// spellings looked up since the last reading cost less than one; else the
// index read again. So the start-up's lookups of the track it opens are a
// few looks at the file however many tracks the directory holds, and a
// directory that changed costs at most about two readings however many
// lookups follow.

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/dos/directory.hpp"
#include "platform/dos/directory_index.hpp"
#include "platform/dos/dos_name.hpp"
#include "platform/dos/host_result.hpp"

namespace platform::dos {

class DirectoryLookup {
public:
    // A reading worth as many spellings as the directory's size says.
    DirectoryLookup() = default;
    // A reading worth `spellings`, whatever the directory's size.
    explicit DirectoryLookup(std::size_t spellings) : reading_worth_(spellings) {}

    // What DirectoryIndex::find, dos_name_of and find_host of a fresh index
    // give for the directory `dir_fd` now; the host's error when the
    // directory could not be read.
    HostResult<std::optional<DirectoryEntry>> find(int dir_fd, const DosName& name);
    HostResult<std::optional<DosName>> dos_name_of(int dir_fd, const std::string& host_name);
    HostResult<std::optional<DirectoryEntry>> find_host(int dir_fd, const std::string& folded);

    // The index of the directory as it is now: the one at hand, or read.
    HostResult<std::shared_ptr<const DirectoryIndex>> index(int dir_fd);
    // An index a search has just read, for the lookups after it.
    void keep(std::shared_ptr<const DirectoryIndex> index) {
        index_ = std::move(index);
        spelled_ = 0;
    }

    // How many spellings a reading of the directory whose fstat gives
    // `directory_now` is worth.
    static std::size_t spellings_worth(const struct stat& directory_now);

private:
    // The directory's status now, and the index at hand if it is fresh.
    HostResult<struct stat> status(int dir_fd);
    const DirectoryIndex* fresh(const struct stat& directory_now);
    // What the spellings settle for `name`, if they are still worth looking up.
    std::optional<std::optional<DirectoryEntry>> spelled(int dir_fd, const DosName& name,
                                                         const struct stat& directory_now);

    std::shared_ptr<const DirectoryIndex> index_;
    std::optional<std::size_t> reading_worth_;
    std::size_t spelled_ = 0;  // spellings looked up since the index was last read
};

}  // namespace platform::dos
