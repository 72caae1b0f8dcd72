/*
 * Fills a temporary file beside the target and renames it into place, keeping the first error met.
 * Once the temporary file exists, every failure runs on to the single unlink at the end.
 */
#include "app/replacing_write.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace app {

namespace fs = std::filesystem;

fs::path write_landing(const fs::path& path) {
    std::error_code error;
    // Fails for a file that does not exist yet; the path is then used as given.
    const fs::path target = fs::canonical(path, error);
    return error ? path : target;
}

std::string replace_through_temporary(const fs::path& path, const std::function<std::string(int fd)>& write) {
    const fs::path target = write_landing(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // In the target's own directory, because a rename cannot cross file systems.
    std::string temporary = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return std::strerror(errno);
    }
    // As a new file would be made, or as the file it replaces was.
    struct stat old {};
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file gets mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask));
    std::string error = write(fd);
    // Synced before the rename, so the name does not come to stand for data that failed to reach
    // the disk.
    if (error.empty() && ::fsync(fd) != 0) {
        error = std::strerror(errno);
    }
    if (::close(fd) != 0 && error.empty()) {
        error = std::strerror(errno);
    }
    if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
    }
    return error;
}

}  // namespace app
