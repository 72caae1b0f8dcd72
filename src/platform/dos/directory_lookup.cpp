#include "platform/dos/directory_lookup.hpp"

#include <algorithm>

#include "platform/dos/directory_spellings.hpp"
#include "platform/dos/short_name.hpp"
#include "platform/dos/track_name.hpp"

namespace platform::dos {
namespace {

// What one spelling costs against a reading of the directory, measured on
// ext4 (bench/README.md): a reading takes about 0.35 us an entry, and an
// entry about 29 bytes of the directory's size; a spelling that is not
// there takes up to 10 us the first time it is asked for (about 1 us once
// the kernel remembers it is not). A reading is worth one spelling for
// about every kilobyte of the directory, and two (a name of one letter)
// however small it is.
constexpr std::size_t directory_bytes_a_spelling = 1024;
constexpr std::size_t spellings_always_worth = 2;

std::string folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; });
    return text;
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
    const auto count = spelling_count(name);
    const std::size_t worth = reading_worth_.value_or(spellings_worth(directory_now));
    if (!count || *count > worth || spelled_ > worth - *count) {
        return std::nullopt;
    }
    spelled_ += *count;
    return entry_by_spelling(dir_fd, name, *count);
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
