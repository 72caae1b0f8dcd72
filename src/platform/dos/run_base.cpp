#include "platform/dos/run_base.hpp"

#include <sys/stat.h>

#include <algorithm>

namespace platform::dos {
namespace {

bool plain_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
           c == '_';
}

// The room a private directory and the game's link in it take after the
// base: "/trkedit-run-PID-XXXXXX/GAME/ZV.COM" with a long PID.
constexpr std::size_t made_part = 48;

// Why `dir` (named `what` for the user) may not hold the private
// directory; empty when it may.
std::string unfit(const std::string& dir, std::string_view what, uid_t uid, bool runtime) {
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
    }
    if (!plain_path(dir)) {
        return named + " holds characters DOSBox could read as commands (only letters, digits, /, - and _ are taken)";
    }
    if (dir.size() + made_part > dosbox_path_limit) {
        return named + " is a path too long for DOSBox";
    }
    return {};
}

}  // namespace

bool plain_path(std::string_view path) { return std::all_of(path.begin(), path.end(), plain_character); }

RunBase choose_run_base(const char* xdg_runtime_dir, const char* tmpdir, uid_t uid) {
    if (xdg_runtime_dir != nullptr && xdg_runtime_dir[0] == '/' &&
        unfit(xdg_runtime_dir, "XDG_RUNTIME_DIR", uid, true).empty()) {
        return {std::string(xdg_runtime_dir), {}};
    }
    const bool chosen = tmpdir != nullptr && tmpdir[0] != '\0';
    const std::string dir = chosen ? tmpdir : "/tmp";
    if (dir[0] != '/') {
        return {std::nullopt, "TMPDIR is not an absolute path"};
    }
    if (std::string why = unfit(dir, chosen ? "TMPDIR" : "/tmp", uid, false); !why.empty()) {
        return {std::nullopt, "no safe place for the run's private directory: " + why};
    }
    return {dir, {}};
}

}  // namespace platform::dos
