/*
 * Works out a picture's default name, judges whether a path may be written, and writes the PNG.
 * Judging and writing are separate steps: write_picture does not ask picture_refusal itself, so a
 * caller has to do so first. The bytes go through replace_through_temporary, which owns the
 * temporary file and the rename.
 */
#include "app/picture_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/replacing_write.hpp"
#include "platform/window/png_writer.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// Its length also sets how many bytes first_bytes reads.
constexpr std::string_view png_signature = "\x89PNG\r\n\x1a\n";

// `end` must be given in lower case, as only the characters of `text` are folded: ".trk" matches
// "OVAL.TRK".
bool ends_with_ignoring_case(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

// The first bytes of the regular file at `path`, opened so that nothing
// could make the open wait.
std::string first_bytes(const fs::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return {};
    }
    struct stat st {};
    std::string bytes(png_signature.size(), '\0');
    ssize_t n = -1;
    // Asked again of the open descriptor, since the path may name something else by now than when
    // the caller looked.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
    } else if ((n = ::read(fd, bytes.data(), bytes.size())) < 0) {
        error = std::strerror(errno);
    }
    ::close(fd);
    // `n` is still -1 when nothing was read, so a failure gives no bytes and an empty file gives
    // none either, but without an error.
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return bytes;
}

}  // namespace

fs::path default_picture_name(const std::string& track) {
    std::string name = fs::path(track).filename().string();
    // "tracks/Oval.TRK" becomes "Oval.png", while "oval.v2" keeps its whole name and becomes
    // "oval.v2.png".
    if (ends_with_ignoring_case(name, ".trk")) {
        name.resize(name.size() - 4);
    }
    return name + ".png";
}

std::string picture_refusal(const fs::path& path) {
    if (!ends_with_ignoring_case(path.filename().string(), ".png")) {
        return "the picture is written only to a name ending in .png";
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Nothing there yet is fine. A missing directory passes here too, and fails when the
        // temporary file is made.
        return errno == ENOENT ? std::string() : std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        return "a directory";
    }
    if (!S_ISREG(st.st_mode)) {
        return "not a regular file";
    }
    std::string error;
    const std::string start = first_bytes(path, error);
    if (!error.empty()) {
        return error;
    }
    if (!start.empty() && start != png_signature) {
        return "the file there is not a PNG picture, and is kept";
    }
    return {};
}

std::string write_picture(const fs::path& path, const platform::window::Image& image, int scale) {
    return replace_through_temporary(path, [&](int fd) {
        // A stream of its own over the temporary file, closed before the
        // file is synced, so every byte it held has gone out.
        const int own = ::dup(fd);
        std::FILE* file = own < 0 ? nullptr : ::fdopen(own, "wb");
        if (file == nullptr) {
            // Saved because close() may change errno.
            const int saved = errno;
            if (own >= 0) {
                ::close(own);
            }
            return std::string(std::strerror(saved));
        }
        std::string error = platform::window::write_png(file, image, scale);
        // fclose writes out what is still buffered, so a full disk may show only here; an earlier
        // error is kept as the cause.
        if (std::fclose(file) != 0 && error.empty()) {
            error = std::strerror(errno);
        }
        return error;
    });
}

}  // namespace app
