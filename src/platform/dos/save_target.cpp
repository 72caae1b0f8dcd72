#include "platform/dos/save_target.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/beneath.hpp"
#include "platform/dos/track_name.hpp"

namespace platform::dos {
namespace {

HostError refused(int number, Refusal refusal) { return {number, refusal}; }

// Whether a save may replace the existing file `name` of `dir`.
std::optional<HostError> replacement_refused(int dir, const std::string& name, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        return refused(EISDIR, Refusal::not_a_file);
    }
    if (!S_ISREG(st.st_mode)) {
        return refused(EACCES, Refusal::not_a_file);
    }
    if (!is_track_name(name)) {
        return refused(EACCES, Refusal::not_a_track);
    }
    // The mode bits first: DOS refuses a read-only file even to the one user
    // who could write it anyway.
    if ((st.st_mode & 0222) == 0) {
        return refused(EACCES, Refusal::read_only);
    }
    // Then what the process itself may do: a rename in a writable directory
    // would replace another user's file as readily as one's own, and give it
    // a new owner.
    if (::faccessat(dir, name.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno != EACCES && errno != EPERM) {
            return errno_error();
        }
        return refused(EACCES, st.st_uid != ::geteuid() ? Refusal::foreign_owner : Refusal::not_writable);
    }
    return std::nullopt;
}

// Whether the process may make an entry in the directory `dir`: the save's
// temporary file is made in the working directory and renamed into the
// target's, so both must take one, or the save fails only after its write.
std::optional<HostError> directory_refused(int dir) {
    if (::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) == 0) {
        return std::nullopt;
    }
    if (errno != EACCES && errno != EPERM) {
        return errno_error();  // a read-only file system among them
    }
    return refused(EACCES, Refusal::closed_directory);
}

// The target in `dir`, unless one of the two directories refuses it.
HostResult<SaveTarget> in_open_directories(int dir_fd, SaveTarget target) {
    for (const int dir : {dir_fd, target.dir.get()}) {
        if (const auto refusal = directory_refused(dir)) {
            return *refusal;
        }
    }
    return target;
}

}  // namespace

HostResult<SaveTarget> find_save_target(int dir_fd, const std::string& name) {
    // The path from `dir_fd` to the entry in question; each link read
    // replaces its own name in it, so every step is resolved from `dir_fd`
    // again and may not leave it.
    std::string path = name;
    for (int hop = 0; hop <= most_links; ++hop) {
        const auto slash = path.rfind('/');
        const std::string parent = slash == std::string::npos ? "." : path.substr(0, slash + 1);
        std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
        if (last.empty() || last == "." || last == "..") {
            return refused(EISDIR, Refusal::not_a_file);
        }
        auto dir = open_beneath(dir_fd, parent, O_RDONLY | O_DIRECTORY);
        if (!dir) {
            return told_as_refusal(dir.error());
        }
        struct stat st {};
        if (::fstatat(dir->get(), last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return errno_error();
            }
            if (!is_track_name(last)) {
                return refused(EACCES, Refusal::not_a_track);
            }
            return in_open_directories(dir_fd, SaveTarget{std::move(*dir), std::move(last), std::nullopt});
        }
        if (!S_ISLNK(st.st_mode)) {
            if (const auto refusal = replacement_refused(dir->get(), last, st)) {
                return *refusal;
            }
            return in_open_directories(dir_fd, SaveTarget{std::move(*dir), std::move(last), st});
        }
        const auto link = relative_link_target(dir->get(), last.c_str());
        if (!link) {
            return told_as_refusal(link.error());
        }
        path.resize(slash == std::string::npos ? 0 : slash + 1);
        path += *link;
    }
    return HostError{ELOOP, Refusal::none};
}

}  // namespace platform::dos
