#include "platform/dos/directory_spellings.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

namespace platform::dos {
namespace {

bool is_upper_letter(char c) { return c >= 'A' && c <= 'Z'; }

// What lstat says of one spelling: there, not there, or no answer.
enum class Look : std::uint8_t { there, absent, unknown };

Look look(int dir_fd, const std::string& host_name, struct stat& st) {
    if (::fstatat(dir_fd, host_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        return Look::there;
    }
    return errno == ENOENT ? Look::absent : Look::unknown;
}

}  // namespace

std::optional<std::size_t> spelling_count(const DosName& name) {
    std::size_t count = 1;
    for (const std::string* part : {&name.base, &name.ext}) {
        for (const char c : *part) {
            if (static_cast<std::uint8_t>(c) >= 0x80 || c == '~') {
                return std::nullopt;
            }
            if (is_upper_letter(c)) {
                count *= 2;
            }
        }
    }
    return count;
}

std::string spelling(const DosName& name, std::size_t index) {
    std::string text = name.text();
    // The first letter is the highest bit: upper case sorts first, and the
    // spelling that differs at an earlier letter differs more.
    std::size_t letters = 0;
    for (const char c : text) {
        if (is_upper_letter(c)) {
            ++letters;
        }
    }
    for (char& c : text) {
        if (is_upper_letter(c)) {
            --letters;
            if (((index >> letters) & 1U) != 0) {
                c = static_cast<char>(c | 0x20);
            }
        }
    }
    return text;
}

std::optional<std::optional<DirectoryEntry>> entry_by_spelling(int dir_fd, const DosName& name, std::size_t most) {
    const auto count = spelling_count(name);
    if (!count || *count > most) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < *count; ++i) {
        std::string host_name = spelling(name, i);
        struct stat st {};
        switch (look(dir_fd, host_name, st)) {
            case Look::absent:
                continue;
            case Look::unknown:
                return std::nullopt;
            case Look::there:
                break;
        }
        if (i == 0 && *count > 1) {
            // The upper-case spelling is found by a file system that
            // ignores case whatever it holds; the lower-case one tells.
            struct stat lower {};
            switch (look(dir_fd, spelling(name, *count - 1), lower)) {
                case Look::absent:
                    break;
                case Look::unknown:
                    return std::nullopt;
                case Look::there:
                    if (lower.st_dev == st.st_dev && lower.st_ino == st.st_ino) {
                        return std::nullopt;
                    }
                    break;
            }
        }
        const EntryKind kind = kind_of(dir_fd, host_name, st);
        return std::optional(DirectoryEntry{std::move(host_name), kind, name});
    }
    return std::optional<DirectoryEntry>{};
}

}  // namespace platform::dos
