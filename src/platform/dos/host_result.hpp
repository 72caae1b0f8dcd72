#pragma once
// What a host call of the DOS services gives back: its value, or why it
// failed. A failure is the host's errno and, where the DOS services
// themselves turned the call down, which of their rules did: a read-only
// track and a link that leads out of the directory both fail with an errno
// DOS would show alike, but the user is told which it was.

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform::dos {

// The rules of the DOS services that refuse a call the host would allow.
enum class Refusal : std::uint8_t {
    none,              // the host's own error: the errno says it all
    outside_link,      // a symbolic link that leads out of the directory
    not_a_track,       // a save under a name whose extension is not "trk"
    not_a_file,        // a directory, a pipe or a device
    read_only,         // no write permission bit at all, as DOS's read-only attribute
    foreign_owner,     // another user's file the process may not write in place
    not_writable,      // the user's own file, but not writable by the user
    filler_name,       // only the track list's filler: an empty place of the list
    closed_directory,  // a directory the process may not make a file in
};

struct HostError {
    int number = 0;  // the errno
    Refusal refusal = Refusal::none;
};

template <typename T>
class HostResult {
public:
    // A value is a success, an error a failure: either converts.
    HostResult(T value) : value_(std::move(value)) {}
    HostResult(HostError error) : error_(error) { assert(error.number != 0); }

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Only of a failure.
    const HostError& error() const { return error_; }

private:
    std::optional<T> value_;
    HostError error_;
};

// The error of the host call that just failed, as it left it in errno.
inline HostError errno_error() { return {errno, Refusal::none}; }

}  // namespace platform::dos
