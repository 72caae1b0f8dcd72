// HostDos seen from beside the editor: which host file a DOS name opens and
// its first bytes, and whether a save under it would be refused, each looked
// at with nothing kept, no error and no fault taken.
#include <unistd.h>

#include <algorithm>
#include <array>

#include "platform/dos/failure_words.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/retry_interrupted.hpp"
#include "platform/dos/save_target.hpp"

namespace platform::dos {

std::optional<DirectoryEntry> HostDos::entry_now(std::span<const std::uint8_t> name) const {
    const auto dos_name = parse_dos_name(name);
    if (!dos_name || !dir_) {
        return std::nullopt;
    }
    const auto entry = resolve(*dos_name);
    return entry ? *entry : std::nullopt;
}

std::optional<std::string> HostDos::host_name(std::span<const std::uint8_t> name) const {
    // A link is known by its own name, the one the directory shows.
    const auto entry = entry_now(name);
    if (!entry || entry->kind != EntryKind::file) {
        return std::nullopt;
    }
    return entry->host_name;
}

std::optional<std::vector<std::uint8_t>> HostDos::host_contents(std::span<const std::uint8_t> name,
                                                                std::size_t limit) const {
    const auto entry = entry_now(name);
    const auto reader = open_for_reading(entry ? &*entry : nullptr);
    if (!reader) {
        return std::nullopt;
    }
    // Grown as the file gives bytes, not made at `limit` first: a caller
    // that allows for a large file mostly meets a track of 1802 bytes.
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 8192> chunk{};
    while (bytes.size() < limit) {
        const std::size_t wanted = std::min(chunk.size(), limit - bytes.size());
        const ssize_t n = retry_interrupted([&] { return ::read(reader->get(), chunk.data(), wanted); });
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    }
    return bytes;
}

std::optional<platform::SaveRefusal> HostDos::save_refusal(std::span<const std::uint8_t> name) const {
    // The steps of open_file's "wb" up to the save's start, which asks
    // find_save_target() before it makes anything.
    const auto words = [](const HostError& error) { return std::string(plain_words(error)); };
    const auto dos_name = checked_name(name, true);
    if (!dos_name) {
        return platform::SaveRefusal{words(dos_name.error()), true};
    }
    if (!dir_) {
        return platform::SaveRefusal{words(HostError{dir_error_, Refusal::none})};
    }
    const auto resolved = resolve(*dos_name);
    if (!resolved) {
        return platform::SaveRefusal{words(resolved.error())};
    }
    const auto target = find_save_target(dir_.get(), save_host_name(*dos_name, *resolved ? &**resolved : nullptr));
    if (!target) {
        return platform::SaveRefusal{words(target.error())};
    }
    return std::nullopt;
}

}  // namespace platform::dos
