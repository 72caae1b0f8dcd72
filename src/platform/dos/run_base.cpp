#include "platform/dos/run_base.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace platform::dos {
namespace {

bool plain_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
           c == '_';
}

// The room a private directory and the game's link in it take after the
// base: "/trkedit-run-PID-XXXXXX/GAME/ZV.COM" with a long PID.
constexpr std::size_t made_part = 48;

// Whether someone other than `uid` (and root) could rename entries of the
// directory `st` describes: one they own, or one others may write in
// without the sticky bit, whose owner may still rename anything in it.
bool others_can_rename_in(const struct stat& st, uid_t uid) {
    const bool owned = st.st_uid == uid || st.st_uid == 0;
    return !owned || ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0);
}

// The first directory above `dir` (a resolved path) in which another user
// could put a directory of their own in the place of the next one down;
// empty when there is none.
std::string replaceable_ancestor(const std::string& dir, uid_t uid) {
    for (std::size_t slash = dir.rfind('/'); slash != std::string::npos && slash > 0;
         slash = dir.rfind('/', slash - 1)) {
        std::string ancestor = dir.substr(0, slash);
        struct stat st {};
        if (::lstat(ancestor.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || others_can_rename_in(st, uid)) {
            return ancestor;
        }
    }
    struct stat root {};
    return ::lstat("/", &root) != 0 || others_can_rename_in(root, uid) ? "/" : "";
}

// Why `dir` (named `what` for the user) may not hold the private
// directory; empty when it may. `resolved` is the path it may be used by.
std::string unfit(const std::string& dir, std::string_view what, uid_t uid, bool runtime, std::string& resolved) {
    const std::string named = std::string(what);
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) {
        return named + " does not exist or cannot be reached";
    }
    if (S_ISLNK(st.st_mode)) {
        return named + " is a symbolic link, which someone else could point elsewhere";
    }
    if (!S_ISDIR(st.st_mode)) {
        return named + " is not a directory";
    }
    if (runtime) {
        if (st.st_uid != uid || (st.st_mode & 07777) != 0700) {
            return named + " is not the user's own directory of mode 0700";
        }
    } else if ((st.st_mode & S_ISVTX) == 0 && (st.st_uid != uid || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)) {
        return named + " lets another user replace what the editor makes in it (it is " +
               (st.st_uid != uid ? "another user's" : "writable by others") + " and has no sticky bit)";
    } else if (st.st_uid != uid && st.st_uid != 0) {
        return named + " is another user's, who can rename what the editor makes in it, sticky bit or not";
    }
    if (!plain_path(dir)) {
        return named + " holds characters DOSBox could read as commands (only letters, digits, /, - and _ are taken)";
    }
    // The path as the kernel finds it, so that no link above it, which
    // another user might change, stands between the run and its directory.
    char* real = ::realpath(dir.c_str(), nullptr);
    resolved = real != nullptr ? real : "";
    std::free(real);
    if (resolved.empty()) {
        return named + " does not exist or cannot be reached";
    }
    if (!plain_path(resolved)) {
        return named + " lies behind a link to a path with characters DOSBox could read as commands";
    }
    if (const std::string above = replaceable_ancestor(resolved, uid); !above.empty()) {
        return named + " lies in " + above + ", where another user could put a directory of their own in its place";
    }
    if (resolved.size() + made_part > dosbox_path_limit) {
        return named + " is a path too long for DOSBox";
    }
    return {};
}

}  // namespace

bool plain_path(std::string_view path) { return std::all_of(path.begin(), path.end(), plain_character); }

RunBase choose_run_base(const char* xdg_runtime_dir, const char* tmpdir, uid_t uid) {
    std::string resolved;
    if (xdg_runtime_dir != nullptr && xdg_runtime_dir[0] == '/' &&
        unfit(xdg_runtime_dir, "XDG_RUNTIME_DIR", uid, true, resolved).empty()) {
        return {resolved, {}};
    }
    const bool chosen = tmpdir != nullptr && tmpdir[0] != '\0';
    const std::string dir = chosen ? tmpdir : "/tmp";
    if (dir[0] != '/') {
        return {std::nullopt, "TMPDIR is not an absolute path"};
    }
    if (std::string why = unfit(dir, chosen ? "TMPDIR" : "/tmp", uid, false, resolved); !why.empty()) {
        return {std::nullopt, "no safe place for the run's private directory: " + why};
    }
    return {resolved, {}};
}

}  // namespace platform::dos
