#include "platform/dos/directory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/short_name.hpp"

namespace platform::dos {
namespace {

// A regular file? d_type answers for most file systems; a symbolic link or
// an unknown type is asked of the entry itself, following the link.
bool is_regular(int dir_fd, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG:
            return true;
        case DT_LNK:
        case DT_UNKNOWN: {
            struct stat st {};
            return ::fstatat(dir_fd, entry.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        default:
            return false;
    }
}

}  // namespace

void assign_dos_names(std::vector<DirectoryEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.host_name < b.host_name; });

    std::unordered_set<std::string> taken;
    std::vector<DirectoryEntry*> needing_alias;
    for (auto& entry : entries) {
        const auto own = fitting_dos_name(entry.host_name);
        if (own && taken.insert(own->text()).second) {
            entry.dos_name = *own;
        } else {
            needing_alias.push_back(&entry);
        }
    }

    // Each stem remembers the next tail worth trying, so a directory full of
    // names sharing six characters is still named in one pass.
    std::unordered_map<std::string, unsigned> next_tail;
    for (DirectoryEntry* entry : needing_alias) {
        const AliasStem stem = alias_stem(entry->host_name);
        unsigned& tail = next_tail.try_emplace(stem.prefix + "." + stem.ext, 1).first->second;
        DosName alias = alias_name(stem, tail++);
        while (!taken.insert(alias.text()).second) {
            alias = alias_name(stem, tail++);
        }
        entry->dos_name = std::move(alias);
    }

    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.dos_name < b.dos_name; });
}

int read_directory(int dir_fd, std::vector<DirectoryEntry>& entries) {
    entries.clear();
    // A descriptor of our own: closedir closes it, and the stream starts at
    // the directory's beginning whatever an earlier listing did.
    const int own_fd = ::openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own_fd < 0) {
        return errno;
    }
    DIR* dir = ::fdopendir(own_fd);
    if (dir == nullptr) {
        const int error = errno;
        ::close(own_fd);
        return error;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        if (entry->d_name[0] == '.') {
            continue;
        }
        entries.push_back({entry->d_name, is_regular(own_fd, *entry), {}});
    }
    ::closedir(dir);
    if (error != 0) {
        entries.clear();
        return error;
    }
    assign_dos_names(entries);
    return 0;
}

const DirectoryEntry* find_entry(const std::vector<DirectoryEntry>& entries, const DosName& name) {
    const auto it = std::lower_bound(entries.begin(), entries.end(), name,
                                     [](const DirectoryEntry& e, const DosName& n) { return e.dos_name < n; });
    return it != entries.end() && it->dos_name == name ? &*it : nullptr;
}

}  // namespace platform::dos
