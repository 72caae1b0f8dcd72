#include "platform/dos/directory_lookup.hpp"

#include <fcntl.h>

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/dos/directory_spellings.hpp"
#include "platform/dos/short_name.hpp"
#include "platform/dos/track_name.hpp"

namespace platform::dos {
namespace {

// What one spelling costs against a reading of the directory, measured on
// ext4 (bench_editor's index_reading_10000 and spellings_*_10000): the
// index's reading takes about 0.45 us an entry, and an entry about 27 bytes
// of the directory's size (16 ns a byte); a spelling that is not there takes
// about 5.5 us the first time it is asked for, worth some 340 bytes, and
// 0.6 us once the kernel remembers it is not, worth 37. A reading is worth
// one spelling for every 256 bytes of the directory, and two (a name of one
// letter) however small it is.
constexpr std::size_t directory_bytes_a_spelling = 256;
constexpr std::size_t spellings_always_worth = 2;

// The names the spellings settled, while the directory stays as it was
// when they were looked up: which spelling holds each, or that none does.
// Shared by every lookup of the process, as the index read last is, so the
// start-up's look at the command line's track and the editor's opens of it
// look up its spellings once.
struct SpelledNames {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    std::vector<std::pair<DosName, std::optional<std::string>>> names;
};
constexpr std::size_t spelled_names_kept = 64;

SpelledNames& spelled_names() {
    static SpelledNames names;
    return names;
}

bool same_directory(const SpelledNames& names, const struct stat& st) {
    return names.device == st.st_dev && names.inode == st.st_ino && names.modified.tv_sec == st.st_mtim.tv_sec &&
           names.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// The entry a settled name means now: its spelling looked at again, for a
// link may lead elsewhere since. Nothing when the spelling has gone.
std::optional<std::optional<DirectoryEntry>> entry_now(int dir_fd, const DosName& name,
                                                       const std::optional<std::string>& host_name) {
    if (!host_name) {
        return std::optional<DirectoryEntry>{};
    }
    struct stat own {};
    if (::fstatat(dir_fd, host_name->c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return std::optional(DirectoryEntry{*host_name, kind_of(dir_fd, *host_name, own), name});
}

}  // namespace

std::size_t DirectoryLookup::spellings_worth(const struct stat& directory_now) {
    const auto size = directory_now.st_size > 0 ? static_cast<std::size_t>(directory_now.st_size) : 0;
    return std::max(spellings_always_worth, size / directory_bytes_a_spelling);
}

HostResult<struct stat> DirectoryLookup::status(int dir_fd) {
    struct stat st {};
    if (::fstat(dir_fd, &st) != 0) {
        return errno_error();
    }
    return st;
}

const DirectoryIndex* DirectoryLookup::fresh(const struct stat& directory_now) {
    if (auto at_hand = unchanged_index(directory_now, index_)) {
        index_ = std::move(at_hand);
        return index_.get();
    }
    return nullptr;
}

HostResult<std::shared_ptr<const DirectoryIndex>> DirectoryLookup::index(int dir_fd) {
    auto read = fresh_index(dir_fd, index_);
    if (read && *read != index_) {
        keep(*read);
    }
    return read;
}

std::optional<std::optional<DirectoryEntry>> DirectoryLookup::spelled(int dir_fd, const DosName& name,
                                                                      const struct stat& directory_now) {
    SpelledNames& memo = spelled_names();
    if (!same_directory(memo, directory_now)) {
        memo = {directory_now.st_dev, directory_now.st_ino, directory_now.st_mtim, {}};
    }
    const auto known = std::find_if(memo.names.begin(), memo.names.end(),
                                    [&](const auto& settled) { return settled.first == name; });
    if (known != memo.names.end()) {
        if (auto entry = entry_now(dir_fd, name, known->second)) {
            return entry;
        }
        memo.names.erase(known);
    }
    const auto count = spelling_count(name);
    const std::size_t worth = reading_worth_.value_or(spellings_worth(directory_now));
    if (!count || *count > worth || spelled_ > worth - *count) {
        return std::nullopt;
    }
    spelled_ += *count;
    timespec started{};
    ::clock_gettime(CLOCK_REALTIME, &started);
    auto settled = entry_by_spelling(dir_fd, name, *count);
    if (settled && read_late_enough(directory_now.st_mtim, started)) {
        if (memo.names.size() == spelled_names_kept) {
            memo.names.clear();
        }
        memo.names.emplace_back(name, *settled ? std::optional((*settled)->host_name) : std::nullopt);
    }
    return settled;
}

HostResult<std::optional<DirectoryEntry>> DirectoryLookup::find(int dir_fd, const DosName& name) {
    const auto st = status(dir_fd);
    if (!st) {
        return st.error();
    }
    if (const DirectoryIndex* at_hand = fresh(*st)) {
        return at_hand->find(dir_fd, name);
    }
    if (auto settled = spelled(dir_fd, name, *st)) {
        return std::move(*settled);
    }
    const auto read = index(dir_fd);
    if (!read) {
        return read.error();
    }
    return (*read)->find(dir_fd, name);
}

HostResult<std::optional<DosName>> DirectoryLookup::dos_name_of(int dir_fd, const std::string& host_name) {
    const auto st = status(dir_fd);
    if (!st) {
        return st.error();
    }
    if (const DirectoryIndex* at_hand = fresh(*st)) {
        return at_hand->dos_name_of(dir_fd, host_name);
    }
    if (auto own = fitting_dos_name(host_name)) {
        if (const auto settled = spelled(dir_fd, *own, *st)) {
            if (!*settled) {
                return std::optional<DosName>{};  // not there at all
            }
            if ((*settled)->host_name == host_name) {
                return own;
            }
            // A twin took its name: a track then has an alias, which only
            // the index can tell; anything else has no name.
            if (!is_track_name(host_name)) {
                return std::optional<DosName>{};
            }
        }
    }
    const auto read = index(dir_fd);
    if (!read) {
        return read.error();
    }
    return (*read)->dos_name_of(dir_fd, host_name);
}

HostResult<std::optional<DirectoryEntry>> DirectoryLookup::find_host(int dir_fd, const std::string& folded_name) {
    const auto st = status(dir_fd);
    if (!st) {
        return st.error();
    }
    if (const DirectoryIndex* at_hand = fresh(*st)) {
        return at_hand->find_host(dir_fd, folded_name);
    }
    // Every entry that folds to a name that fits is one of its spellings.
    if (const auto name = fitting_dos_name(folded_name)) {
        if (auto settled = spelled(dir_fd, *name, *st);
            settled && (!*settled || folded((*settled)->host_name) == folded_name)) {
            return std::move(*settled);
        }
    }
    const auto read = index(dir_fd);
    if (!read) {
        return read.error();
    }
    return (*read)->find_host(dir_fd, folded_name);
}

}  // namespace platform::dos
