/*
 * Settles what each directory entry is and which 8.3 name it answers to. The kind_of overloads
 * judge an entry by its own type and pass symbolic links to link_kind, which opens them under the
 * rule of open_beneath. assign_dos_names names a whole list and leaves it sorted by DOS name, the
 * order the binary search in find_entry relies on, so it has to run first.
 */
#include "platform/dos/directory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/beneath.hpp"
#include "platform/dos/short_name.hpp"
#include "platform/dos/track_name.hpp"

namespace platform::dos {
namespace {

// Where a symbolic link leads, asked with the rule every open keeps: only
// inside the directory. O_PATH opens nothing it reaches, a pipe or a device
// included.
EntryKind link_kind(int dir_fd, const char* name) {
    const auto reached = open_beneath(dir_fd, name, O_PATH);
    if (!reached) {
        switch (reached.error().number) {
            case EXDEV:
                return EntryKind::outside_link;
            case ENOENT:
                return EntryKind::missing;
            // A loop of links (ELOOP) ends here, as does a target that cannot be reached for lack
            // of permission.
            default:
                return EntryKind::other;
        }
    }
    struct stat st {};
    return ::fstat(reached->get(), &st) == 0 && S_ISREG(st.st_mode) ? EntryKind::file : EntryKind::other;
}

}  // namespace

// d_type answers for most file systems; an unknown type is asked of the
// entry itself.
EntryKind kind_of(int dir_fd, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG:
            return EntryKind::file;
        case DT_LNK:
            return link_kind(dir_fd, entry.d_name);
        case DT_UNKNOWN: {
            struct stat st {};
            // Not followed, so that a link shows as a link and goes through link_kind; following
            // it here could reach outside the directory.
            if (::fstatat(dir_fd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                return EntryKind::other;
            }
            if (S_ISLNK(st.st_mode)) {
                return link_kind(dir_fd, entry.d_name);
            }
            return S_ISREG(st.st_mode) ? EntryKind::file : EntryKind::other;
        }
        default:
            return EntryKind::other;
    }
}

std::optional<EntryKind> kind_of(int dir_fd, const std::string& name) {
    struct stat st {};
    if (::fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return kind_of(dir_fd, name, st);
}

EntryKind kind_of(int dir_fd, const std::string& name, const struct stat& own) {
    if (S_ISLNK(own.st_mode)) {
        return link_kind(dir_fd, name.c_str());
    }
    return S_ISREG(own.st_mode) ? EntryKind::file : EntryKind::other;
}

void assign_dos_names(std::vector<DirectoryEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.host_name < b.host_name; });

    std::unordered_set<std::string> taken;
    // Pointers into `entries`: they hold because nothing is moved or resized until every alias is
    // given.
    std::vector<DirectoryEntry*> needing_alias;
    std::vector<bool> named(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        DirectoryEntry& entry = entries[i];
        const auto own = fitting_dos_name(entry.host_name);
        // The insert both tests and claims the name. Of "A.TRK" and "a.trk" the first in byte
        // order, "A.TRK", takes it; the twin, a track, goes on to want an alias, while a twin that
        // is no track stays unnamed and is dropped.
        if (own && taken.insert(own->text()).second) {
            entry.dos_name = *own;
            named[i] = true;
        } else if (is_track_name(entry.host_name)) {
            needing_alias.push_back(&entry);
            named[i] = true;
        }
    }

    // Each stem remembers the next tail worth trying, so a directory full of
    // names sharing six characters is still named in one pass.
    std::unordered_map<std::string, unsigned> next_tail;
    for (DirectoryEntry* entry : needing_alias) {
        // A track's stem always is one: its extension is "trk".
        const auto stem = alias_stem(entry->host_name);
        assert(stem);
        // A reference into the map, so each increment below is remembered: with tails 1 and 2
        // taken, this entry gets 3 and the next of its stem starts at 4.
        unsigned& tail = next_tail.try_emplace(stem->prefix + "." + stem->ext, 1).first->second;
        DosName alias = alias_name(*stem, tail++);
        while (!taken.insert(alias.text()).second) {
            alias = alias_name(*stem, tail++);
        }
        entry->dos_name = std::move(alias);
    }

    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (named[i]) {
            // Moving an entry onto itself could empty its strings.
            if (kept != i) {
                entries[kept] = std::move(entries[i]);
            }
            ++kept;
        }
    }
    entries.resize(kept);
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.dos_name < b.dos_name; });
}

const DirectoryEntry* find_entry(const std::vector<DirectoryEntry>& entries, const DosName& name) {
    // The first entry not below `name` may be the end or a greater name; both give null.
    const auto it = std::lower_bound(entries.begin(), entries.end(), name,
                                     [](const DirectoryEntry& e, const DosName& n) { return e.dos_name < n; });
    return it != entries.end() && it->dos_name == name ? &*it : nullptr;
}

}  // namespace platform::dos
