/*
 * Turns a host error into a short phrase for the user by looking it up in two fixed tables, one
 * indexed by refusal and one searched by errno, with the C library's text as the last resort.
 */
#include "platform/dos/failure_words.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform::dos {
namespace {

// The size must equal the number of rows: a spare element would be zero-filled and answer error 0
// with empty text.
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
    {ENOTDIR, "a part of the path is not a directory"},
    {ELOOP, "too many symbolic links"},
    {ENOEXEC, "not a program this host can run"},
}};

// By Refusal, in its order.
constexpr std::array<std::string_view, 9> refusal_words = {
    "",                                  // none
    "link leads outside the directory",  // outside_link
    "not a track file",                  // not_a_track
    "not a file",                        // not_a_file
    "file is read-only",                 // read_only
    "file belongs to another user",      // foreign_owner
    "file is not writable",              // not_writable
    "an empty place of the list is no name; type one first",  // filler_name
    "directory is not writable",         // closed_directory
};
// The lookup below has no bounds check, so this ties the table's length to the last row's
// enumerator; it cannot notice rows out of order.
static_assert(refusal_words.size() == static_cast<std::size_t>(Refusal::closed_directory) + 1);

}  // namespace

std::string_view plain_words(const HostError& error) {
    if (error.refusal != Refusal::none) {
        // The refusal wins because it is more exact: EACCES with not_a_track gives "not a track
        // file", not "permission denied".
        return refusal_words[static_cast<std::size_t>(error.refusal)];
    }
    for (const auto& [number, text] : words) {
        if (number == error.number) {
            return text;
        }
    }
    // Unlike the literals above, this text belongs to the C library and a later strerror call may
    // overwrite it, so copy the view to keep it.
    return std::strerror(error.number);
}

}  // namespace platform::dos
