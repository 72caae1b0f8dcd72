/*
 * Follows each kept copy through its life: keep adds it as pending, then counted marks it for good
 * or dropped removes it, and a copy already counted must not be counted again or dropped. Both
 * look the copy up by the path keep returned and hand the result to check.
 */
#include "memory_kept_copies.hpp"

#include <algorithm>

#include "check.hpp"

namespace fuzz {

platform::KeptCopy MemoryKeptCopies::keep(std::string_view track_name, std::span<const std::uint8_t> bytes) {
    // A name of its own for every copy, as the host folder gives: the same
    // track replaced twice is two copies.
    std::filesystem::path path = "kept";
    // The serial tells copies apart: A.TRK kept twice from the start gives A.TRK.1 and A.TRK.2.
    path /= std::string(track_name) + "." + std::to_string(++serial_);
    copies_.push_back({path, {bytes.begin(), bytes.end()}, false});
    return {path, {}};
}

MemoryKeptCopies::Copy* MemoryKeptCopies::find(const std::filesystem::path& path) {
    const auto at = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& c) { return c.path == path; });
    // The pointer is into copies_, so a later keep or dropped may invalidate it.
    return at == copies_.end() ? nullptr : &*at;
}

void MemoryKeptCopies::counted(const std::filesystem::path& copy) {
    Copy* kept = find(copy);
    check(kept != nullptr && !kept->counted, "a copy counted that was never kept, or counted twice");
    kept->counted = true;
}

void MemoryKeptCopies::dropped(const std::filesystem::path& copy) {
    const Copy* kept = find(copy);
    check(kept != nullptr && !kept->counted, "a copy dropped that was never kept, or already counted");
    std::erase_if(copies_, [&](const Copy& c) { return c.path == copy; });
}

bool MemoryKeptCopies::holds_counted(std::span<const std::uint8_t> bytes) const {
    return std::any_of(copies_.begin(), copies_.end(), [&](const Copy& c) {
        // The four-iterator form also compares lengths, so a mere prefix does not match.
        return c.counted && std::equal(c.bytes.begin(), c.bytes.end(), bytes.begin(), bytes.end());
    });
}

std::size_t MemoryKeptCopies::pending() const {
    return static_cast<std::size_t>(std::count_if(copies_.begin(), copies_.end(), [](const Copy& c) { return !c.counted; }));
}

}  // namespace fuzz
