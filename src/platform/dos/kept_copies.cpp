/*
 * Writes a track's bytes to a new, time-stamped file in a folder and prunes the old ones there.
 * keep_copy() leads: it asks copy_place_refused() first, makes the folder, then tries names from
 * copy_name() with rising serials until write_new() meets one not yet taken, and only then calls
 * keep_newest(). Nothing is remembered between calls: the folder itself is the record, and a name
 * in use shows up as EEXIST. Failures come back as plain words beside an empty path.
 */
#include "platform/dos/kept_copies.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/dos/failure_words.hpp"
#include "platform/dos/retry_interrupted.hpp"
#include "platform/dos/unique_fd.hpp"

namespace platform::dos {
namespace {

namespace fs = std::filesystem;

// Copies made within one second: more than this and the clock is wrong.
constexpr int most_serials = 100;
// A stem longer than this adds nothing a user would read.
constexpr std::size_t longest_stem = 40;

std::string words(int error) { return std::string(plain_words(HostError{error, Refusal::none})); }

// Only A to Z are folded, so the answer does not hang on the locale. A bare ".trk" counts too,
// which leaves copy_name() an empty stem.
bool ends_in_trk(std::string_view name) {
    if (name.size() < 4) {
        return false;
    }
    std::string tail(name.substr(name.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return tail == ".trk";
}

// Writes all of `bytes` to a file that did not exist, and syncs it; the
// errno of the first failure, else 0. A failed copy is taken away again.
int write_new(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // O_EXCL makes the check for an earlier file and the creation one step, so two editors saving
    // in the same second cannot share a file. EEXIST returns here, before the unlink below could
    // take the earlier copy away.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
        return errno;
    }
    int error = 0;
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t n = retry_interrupted([&] { return ::write(fd.get(), bytes.data() + done, bytes.size() - done); });
        if (n < 0) {
            error = errno;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (error == 0 && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    // release() gives the descriptor up first, so that UniqueFd does not close it a second time.
    // close() can still report a failed write, which counts unless an earlier error is already
    // held.
    if (::close(fd.release()) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(path.c_str());
    }
    return error;
}

}  // namespace

std::optional<fs::path> state_directory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return fs::path(state) / "trkedit";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "state" / "trkedit";
    }
    return std::nullopt;
}

std::string copy_name(std::string_view track_name, std::tm time, int serial) {
    std::string_view stem = track_name;
    if (ends_in_trk(stem)) {
        stem.remove_suffix(4);
    }
    std::string name;
    // Cut to 40 bytes, then replaced byte by byte: "my track.TRK" gives "my_track", and a two-byte
    // UTF-8 letter gives two underscores.
    for (const char c : stem.substr(0, longest_stem)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_';
        name.push_back(plain ? c : '_');
    }
    if (name.empty()) {
        name = "track";
    }
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &time);
    name += stamp;
    if (serial > 0) {
        name += "-" + std::to_string(serial + 1);
    }
    return name + ".trk";
}

// The newest `keep` copies of the folder stay: by time, then by name. The
// copy just made always stays, whatever the times of the others say (a clock
// set back, copies brought from another machine): it is the one the user was
// just told about.
void keep_newest(const fs::path& folder, std::size_t keep, const fs::path& just_made) {
    // Zero means no limit, and must not reach `keep - 1` below, which would wrap round to a huge
    // count.
    if (keep == 0) {
        return;
    }
    struct Copy {
        fs::file_time_type time;
        fs::path path;
    };
    std::vector<Copy> copies;
    std::error_code error;
    // increment() sets `error` afresh, so an entry that could not be examined does not end the
    // walk; a failed step to the next one does.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path() != just_made && it->is_regular_file(error) && ends_in_trk(it->path().filename().string())) {
            copies.push_back({it->last_write_time(error), it->path()});
        }
    }
    // `just_made` is not in the list but takes one place of `keep`: with a `keep` of 200 and 205
    // others, indexes 199 to 204 go and 199 others stay beside it.
    const std::size_t others = keep - 1;
    if (copies.size() <= others) {
        return;
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.time != b.time ? a.time > b.time : a.path > b.path;
    });
    for (std::size_t i = others; i < copies.size(); ++i) {
        fs::remove(copies[i].path, error);
    }
}

std::string copy_place_refused(const fs::path& folder) {
    for (fs::path at = folder;; at = at.parent_path()) {
        struct stat st {};
        if (::stat(at.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                return "cannot make " + folder.string() + ": " + words(ENOTDIR);
            }
            if (::access(at.c_str(), W_OK | X_OK) != 0) {
                return "cannot write in " + at.string() + ": " + words(errno);
            }
            return {};
        }
        // Only a missing entry sends the look up to the parent; any other error is the answer. A
        // path that is its own parent, "/" or the empty one, ends the loop.
        if (errno != ENOENT || at == at.parent_path()) {
            return "cannot make " + folder.string() + ": " + words(errno);
        }
    }
}

KeptCopy keep_copy(const fs::path& folder, std::string_view track_name, std::span<const std::uint8_t> bytes,
                   std::size_t keep) {
    if (std::string refused = copy_place_refused(folder); !refused.empty()) {
        return {{}, std::move(refused)};
    }
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
        return {{}, "cannot make " + folder.string() + ": " + words(made.value())};
    }
    // Read once, so that the serials below all count within the same second even if the clock
    // moves on.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    for (int serial = 0; serial < most_serials; ++serial) {
        const fs::path path = folder / copy_name(track_name, local, serial);
        const int error = write_new(path, bytes);
        if (error == EEXIST) {
            continue;
        }
        if (error != 0) {
            return {{}, "cannot write " + path.string() + ": " + words(error)};
        }
        // Pruning waits until the new copy is complete, so a failed write costs no earlier copy.
        keep_newest(folder, keep, path);
        return {path, {}};
    }
    return {{}, "too many copies in " + folder.string() + " this second"};
}

}  // namespace platform::dos
