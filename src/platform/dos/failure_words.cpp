#include "platform/dos/failure_words.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform::dos {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 14> words = {{
    {ENOENT, "no such file"},
    {EACCES, "permission denied"},
    {EPERM, "permission denied"},
    {EROFS, "read-only file system"},
    {ENOSPC, "disk full"},
    {EDQUOT, "disk quota exceeded"},
    {EFBIG, "file too large for this disk or limit"},
    {EIO, "input/output error on the disk"},
    {EMFILE, "too many open files"},
    {ENFILE, "too many open files"},
    {EINVAL, "not a DOS file name"},
    {ENOTDIR, "the directory is gone"},
    {ELOOP, "too many symbolic links"},
    {ENOEXEC, "not a program this host can run"},
}};

}  // namespace

std::string_view plain_words(int error) {
    for (const auto& [number, text] : words) {
        if (number == error) {
            return text;
        }
    }
    return std::strerror(error);
}

}  // namespace platform::dos
