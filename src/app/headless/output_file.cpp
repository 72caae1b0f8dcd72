/*
 * Decides whether an output may land on a path, and writes it through a temporary file. Answers
 * are in words, and an empty string means yes or done. The write repeats the check, since the file
 * there may have changed since the command line was read.
 */
#include "app/headless/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/replacing_write.hpp"
#include "platform/dos/retry_interrupted.hpp"
#include "platform/dos/track_name.hpp"
#include "platform/dos/unique_fd.hpp"

namespace headless {
namespace {

namespace fs = std::filesystem;

// How every block report begins.
constexpr std::string_view report_start = "mark ";

// A write may take only part: 4 of 10 bytes leaves 6 for the next turn. On failure errno holds the
// reason for the caller.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = platform::dos::retry_interrupted([&] { return ::write(fd, bytes.data(), bytes.size()); });
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so EIO stands in for a stale value.
            errno = n == 0 ? EIO : errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string output_refusal(const fs::path& path, OutputKind kind) {
    const fs::path target = app::write_landing(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        // Nothing there means nothing to lose; any other failure refuses.
        return errno == ENOENT ? std::string() : std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return "a directory";
    }
    if (!S_ISREG(st.st_mode)) {
        return "not a regular file";
    }
    const bool track = platform::dos::is_track_name(target.filename().string());
    if (kind == OutputKind::track) {
        return track ? std::string() : "the file there is not a track (.trk), and is kept";
    }
    if (kind == OutputKind::guide) {
        return track ? "the file there is a track, and is kept" : std::string();
    }
    // Opened so that nothing could make the open wait, should a FIFO have
    // taken the file's place meanwhile.
    const platform::dos::UniqueFd fd(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    std::string start(report_start.size(), '\0');
    // Checked again on the open descriptor, which can no longer change to another file.
    const ssize_t n = fd && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)
                          ? platform::dos::retry_interrupted([&] { return ::read(fd.get(), start.data(), start.size()); })
                          : -1;
    if (n < 0) {
        return "the file there cannot be read, and is kept";
    }
    // An empty file may be replaced. A shorter one leaves NULs in `start`, so "mark" without its
    // blank does not match.
    return n == 0 || start == report_start ? std::string() : "the file there is not a block report, and is kept";
}

std::string write_output(const fs::path& path, OutputKind kind, std::string_view bytes) {
    if (std::string refusal = output_refusal(path, kind); !refusal.empty()) {
        return refusal;
    }
    return app::replace_through_temporary(
        path, [&](int fd) { return write_all(fd, bytes) ? std::string() : std::string(std::strerror(errno)); });
}

}  // namespace headless
