#include "platform/dos/save_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <string>
#include <utility>

namespace platform::dos {
namespace {

// As many links as the host itself follows before it gives up.
constexpr int most_links = 40;
constexpr int temporary_attempts = 100;

struct Target {
    UniqueFd dir;
    std::string name;
    bool exists = false;
    struct stat st {};
};

// Follows symbolic links from `name` in `dir_fd` to the entry that is not
// one (or does not exist yet), relative links resolving against the
// directory of the link that holds them.
int resolve(int dir_fd, std::string name, Target& out) {
    UniqueFd dir(::openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) {
        return errno;
    }
    for (int hop = 0; hop <= most_links; ++hop) {
        struct stat st {};
        if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            out = {std::move(dir), std::move(name), false, {}};
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            out = {std::move(dir), std::move(name), true, st};
            return 0;
        }
        std::array<char, 4096> buffer{};
        const ssize_t length = ::readlinkat(dir.get(), name.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(length) == buffer.size()) {
            return ENAMETOOLONG;
        }
        const std::string link(buffer.data(), static_cast<std::size_t>(length));
        const auto slash = link.rfind('/');
        if (slash == std::string::npos) {
            name = link;
            continue;
        }
        name = link.substr(slash + 1);
        if (name.empty()) {
            return EISDIR;
        }
        const std::string parent = slash == 0 ? "/" : link.substr(0, slash);
        UniqueFd next(::openat(dir.get(), parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!next) {
            return errno;
        }
        dir = std::move(next);
    }
    return ELOOP;
}

// A fresh hidden name: a leading dot keeps it out of every listing.
std::string temporary_name() {
    static std::atomic<unsigned> counter{0};
    return ".trkedit-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

// One step of the commit, or the fault armed for it in its place.
template <typename Call>
int step(FaultPlan& faults, FaultPoint point, Call call) {
    if (const auto fault = faults.take(point)) {
        return fault->error;
    }
    return call() == 0 ? 0 : errno;
}

// Puts the new file in place. A new file must not land on one that appeared
// meanwhile; where the file system cannot promise that, a plain rename.
int put_in_place(int dir_fd, const std::string& from, const std::string& to, bool replacing) {
    if (!replacing) {
        if (::renameat2(dir_fd, from.c_str(), dir_fd, to.c_str(), RENAME_NOREPLACE) == 0) {
            return 0;
        }
        if (errno != EINVAL && errno != ENOSYS) {
            return -1;
        }
    }
    return ::renameat(dir_fd, from.c_str(), dir_fd, to.c_str());
}

}  // namespace

SaveFile& SaveFile::operator=(SaveFile&& other) noexcept {
    if (this != &other) {
        abandon();
        dir_ = std::move(other.dir_);
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, {});
        file_ = std::move(other.file_);
        replacing_ = other.replacing_;
        mode_ = other.mode_;
        owner_ = other.owner_;
        group_ = other.group_;
    }
    return *this;
}

int SaveFile::begin(int dir_fd, const std::string& name, SaveFile& save) {
    Target target;
    if (const int error = resolve(dir_fd, name, target); error != 0) {
        return error;
    }
    if (target.exists) {
        if (S_ISDIR(target.st.st_mode)) {
            return EISDIR;
        }
        // The mode bits, not access(): DOS refuses a read-only file even to
        // the one user who could write it anyway.
        if (!S_ISREG(target.st.st_mode) || (target.st.st_mode & 0222) == 0) {
            return EACCES;
        }
    }

    // A new file gets the usual permissions; a replacement starts private and
    // takes the old file's permissions at the commit.
    const mode_t create_mode = target.exists ? 0600 : 0666;
    for (int attempt = 0; attempt < temporary_attempts; ++attempt) {
        std::string temporary = temporary_name();
        UniqueFd file(::openat(target.dir.get(), temporary.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, create_mode));
        if (!file) {
            if (errno == EEXIST) {
                continue;
            }
            return errno;
        }
        SaveFile started;
        started.dir_ = std::move(target.dir);
        started.target_ = std::move(target.name);
        started.temporary_ = std::move(temporary);
        started.file_ = std::move(file);
        started.replacing_ = target.exists;
        started.mode_ = target.st.st_mode & 07777;
        started.owner_ = target.st.st_uid;
        started.group_ = target.st.st_gid;
        save = std::move(started);
        return 0;
    }
    return EEXIST;
}

int SaveFile::commit(FaultPlan& faults) {
    if (!file_) {
        return EBADF;
    }
    if (replacing_) {
        // Best effort: a file system without owners or modes keeps its own.
        // Owner first: a change of owner may clear the set-id bits.
        (void)::fchown(file_.get(), owner_, group_);
        (void)::fchmod(file_.get(), mode_);
    }
    int error = step(faults, FaultPoint::fsync, [&] { return ::fsync(file_.get()); });
    // The descriptor is gone after close() whatever it answers, so it is
    // closed even when a fault stands in for the answer.
    const int fd = file_.release();
    const int close_result = ::close(fd) == 0 ? 0 : errno;
    const int closed = step(faults, FaultPoint::close, [close_result] {
        errno = close_result;
        return close_result == 0 ? 0 : -1;
    });
    if (error == 0) {
        error = closed;
    }
    if (error == 0) {
        error = step(faults, FaultPoint::rename,
                     [&] { return put_in_place(dir_.get(), temporary_, target_, replacing_); });
    }
    if (error != 0) {
        abandon();
        return error;
    }
    temporary_.clear();
    // The rename itself reaches the disk with the directory; if that sync
    // fails the new file is in place all the same.
    (void)::fsync(dir_.get());
    dir_.reset();
    return 0;
}

void SaveFile::abandon() {
    file_.reset();
    if (!temporary_.empty()) {
        ::unlinkat(dir_.get(), temporary_.c_str(), 0);
        temporary_.clear();
    }
    dir_.reset();
}

}  // namespace platform::dos
