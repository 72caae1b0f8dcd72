#include "platform/dos/save_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/dos/save_target.hpp"
#include "platform/dos/temporary_file.hpp"

namespace platform::dos {
namespace {

constexpr int temporary_attempts = 100;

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
int put_in_place(int from_dir, const std::string& from, const SaveTarget& to) {
#ifndef __EMSCRIPTEN__  // the browser's file system has no renameat2
    if (!to.existing) {
        if (::renameat2(from_dir, from.c_str(), to.dir.get(), to.name.c_str(), RENAME_NOREPLACE) == 0) {
            return 0;
        }
        if (errno != EINVAL && errno != ENOSYS) {
            return -1;
        }
    }
#endif
    return ::renameat(from_dir, from.c_str(), to.dir.get(), to.name.c_str());
}

}  // namespace

SaveFile& SaveFile::operator=(SaveFile&& other) noexcept {
    if (this != &other) {
        abandon();
        dir_ = std::move(other.dir_);
        name_ = std::move(other.name_);
        temporary_ = std::exchange(other.temporary_, {});
        file_ = std::move(other.file_);
        replacing_ = other.replacing_;
    }
    return *this;
}

HostResult<SaveFile> SaveFile::begin(int dir_fd, const std::string& name) {
    // Refused now, before anything is written, when it would be refused at
    // the commit as things stand.
    const auto target = find_save_target(dir_fd, name);
    if (!target) {
        return target.error();
    }
    UniqueFd dir(::openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) {
        return errno_error();
    }

    // A new file gets the usual permissions; a replacement starts private and
    // takes the old file's permissions at the commit.
    const bool replacing = target->existing.has_value();
    const mode_t create_mode = replacing ? 0600 : 0666;
    for (int attempt = 0; attempt < temporary_attempts; ++attempt) {
        std::string temporary = temporary_name();
        UniqueFd file(::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                               create_mode));
        if (!file) {
            if (errno == EEXIST) {
                continue;
            }
            return errno_error();
        }
        SaveFile started;
        started.dir_ = std::move(dir);
        started.name_ = name;
        started.temporary_ = std::move(temporary);
        started.file_ = std::move(file);
        started.replacing_ = replacing;
        return started;
    }
    return HostError{EEXIST, Refusal::none};
}

std::optional<HostError> SaveFile::commit(FaultPlan& faults) {
    if (!file_) {
        return HostError{EBADF, Refusal::none};
    }
    // Where the save lands is asked again now: a link swapped in since the
    // open must not take it out of the directory, nor onto a file that may
    // not be replaced.
    auto target = find_save_target(dir_.get(), name_);
    if (!target) {
        abandon();
        return target.error();
    }
    // A new file must not land on one that appeared meanwhile.
    if (!replacing_ && target->existing) {
        abandon();
        return HostError{EEXIST, Refusal::none};
    }
    if (target->existing) {
        // Best effort: a file system without owners or modes keeps its own.
        // Owner first: a change of owner may clear the set-id bits.
        (void)::fchown(file_.get(), target->existing->st_uid, target->existing->st_gid);
        (void)::fchmod(file_.get(), target->existing->st_mode & 07777);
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
        error = step(faults, FaultPoint::rename, [&] { return put_in_place(dir_.get(), temporary_, *target); });
    }
    if (error != 0) {
        abandon();
        return HostError{error, Refusal::none};
    }
    temporary_.clear();
    // The rename itself reaches the disk with the directory; if that sync
    // fails the new file is in place all the same.
    (void)::fsync(target->dir.get());
    dir_.reset();
    return std::nullopt;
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
