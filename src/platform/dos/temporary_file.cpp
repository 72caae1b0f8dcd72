/*
 * Names the hidden files of saves in progress and clears away those whose process has ended.
 * temporary_name() writes the PID into the name, and temporary_owner() reads it back, refusing a
 * name whose shape or numbers do not fit. remove_stale_temporaries() relies on that strict
 * reading, since it deletes what the parser accepts once the owner is gone.
 */
#include "platform/dos/temporary_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <vector>


namespace platform::dos {
namespace {

constexpr std::string_view prefix = ".trkedit-";
constexpr std::string_view suffix = ".tmp";

// A number as to_string writes it: digits, no sign, no leading zero.
std::optional<long long> number_at(std::string_view text) {
    // A number written "007" is refused, but a lone "0" passes, as the first count is 0.
    if (text.empty() || (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" parses as 12 but stops before the end, and a number too large for long long sets the
    // error; both give nothing.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// kill() with no signal asks whether the process exists; EPERM: it does,
// as another user's.
bool process_exists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

std::string temporary_name() {
    static std::atomic<unsigned> counter{0};
    // The atomic increment gives threads saving at once different numbers: process 812 gets
    // ".trkedit-812-0.tmp", then ".trkedit-812-1.tmp".
    return std::string(prefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++) + std::string(suffix);
}

std::optional<pid_t> temporary_owner(std::string_view name) {
    // The length test comes first: it keeps the subtractions below from wrapping and leaves at
    // least one character between prefix and suffix.
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix) {
        return std::nullopt;
    }
    const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const auto dash = middle.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto pid = number_at(middle.substr(0, dash));
    const auto count = number_at(middle.substr(dash + 1));
    // To kill(), PID 0 means the caller's own process group, not a process; the upper bound keeps
    // the cast from changing the number.
    if (!pid || !count || *pid == 0 || *pid > std::numeric_limits<pid_t>::max()) {
        return std::nullopt;
    }
    return static_cast<pid_t>(*pid);
}

void remove_stale_temporaries(int dir_fd, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const auto owner = temporary_owner(name);
        struct stat st {};
        // The file is looked at only when its owner is gone. AT_SYMLINK_NOFOLLOW judges a symbolic
        // link as itself, so it is not a regular file and stays.
        if (owner && !process_exists(*owner) && ::fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode)) {
            // Best effort: one that cannot go stays hidden, harming nothing.
            (void)::unlinkat(dir_fd, name.c_str(), 0);
        }
    }
}

}  // namespace platform::dos
