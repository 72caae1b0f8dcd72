/*
 * Opens the path, checks the open descriptor instead of the name, and reads up to `limit` bytes.
 * The size of the whole file is reported beside the bytes kept, so a caller can tell a short file
 * from one cut at the limit.
 */
#include "app/regular_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/retry_interrupted.hpp"
#include "platform/dos/unique_fd.hpp"

namespace app {

RegularFile read_regular_file(const std::filesystem::path& path, std::size_t limit) {
    RegularFile file;
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    const platform::dos::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0) {
        file.error = std::strerror(errno);
        return file;
    }
    if (!S_ISREG(st.st_mode)) {
        file.error = S_ISDIR(st.st_mode) ? "a directory" : "not a regular file";
        return file;
    }
    file.size = static_cast<std::uintmax_t>(st.st_size);
    // With a limit of 100, a file of 250 bytes gives 100 bytes and a size of 250.
    file.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(file.size, limit)));
    std::size_t got = 0;
    // One read may return less than was asked for, hence the loop.
    while (got < file.bytes.size()) {
        const ssize_t n = platform::dos::retry_interrupted(
            [&] { return ::read(fd.get(), file.bytes.data() + got, file.bytes.size() - got); });
        if (n < 0) {
            file.error = std::strerror(errno);
            return file;
        }
        if (n == 0) {
            break;  // shorter than it was: it shrank meanwhile
        }
        got += static_cast<std::size_t>(n);
    }
    // Drops the zeros left at the end when the file shrank.
    file.bytes.resize(got);
    return file;
}

}  // namespace app
