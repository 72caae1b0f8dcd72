/*
 * Saves the track in memory under the first free rescue name. rescue_unsaved_track first compares
 * it with the file on disk, then leaves the search to rescue_track, which probes each name by
 * opening it for reading before write_rescue_track creates it.
 */
#include "additions/rescue.hpp"

#include <algorithm>
#include <span>
#include <string_view>

#include "core/editor.hpp"

namespace additions {
namespace {

namespace flags = core::editor_flags;

std::span<const std::uint8_t> name_bytes(std::string_view name) {
    // The span only borrows the characters, so the string behind `name` must outlive its use.
    return {reinterpret_cast<const std::uint8_t*>(name.data()), name.size()};
}

// The 1802 bytes of the file of that name, when it opens and holds them.
std::optional<track::TrackImage> read_track(core::Editor& e, std::span<const std::uint8_t> name) {
    const auto file = e.dos.open_file(name, "rb");
    if (!file) {
        return std::nullopt;
    }
    track::TrackImage image;
    const std::size_t bytes = e.dos.read_file(*file, image.bytes, 1);
    e.dos.close_file(*file);
    // A short read counts as no file at all, so unsaved() then asks only whether the track holds
    // anything.
    if (bytes != track::track_size) {
        return std::nullopt;
    }
    return image;
}

bool unsaved(core::Editor& e) {
    const auto on_disk = read_track(e, e.messages.file_name_buffer);
    if (on_disk) {
        return on_disk->bytes != e.track.bytes;
    }
    // No file to compare with: only an edited track is worth keeping.
    return std::any_of(e.track.bytes.begin(), e.track.bytes.end(), [](std::uint8_t b) { return b != 0; });
}

}  // namespace

bool write_rescue_track(core::Editor& e, std::string_view name) {
    // Set before the open, so that a cleared bit at the end can only come from this write.
    e.flags |= flags::disk_ok;
    const auto file = e.dos.open_file(name_bytes(name), "wb");
    if (!file) {
        return false;
    }
    const bool written = e.dos.write_file(*file, e.track.bytes, 1) == track::track_size;
    // Closed even after a short write; the result is kept apart so that the && below cannot skip
    // the close.
    const bool closed = e.dos.close_file(*file) == 0;
    return written && closed && (e.flags & flags::disk_ok) != 0;
}

std::string rescue_name(std::uint32_t n) {
    if (n == 0) {
        return "RESCUE.TRK";
    }
    const std::string digits = std::to_string(n);
    // Letters and digits share eight characters: 5 keeps six letters (RESCUE5), 100 keeps five
    // (RESCU100), and eight or more digits keep none.
    const std::size_t kept = digits.size() >= 8 ? 0 : std::min<std::size_t>(6, 8 - digits.size());
    return std::string("RESCUE").substr(0, kept) + digits + ".TRK";
}

RescueResult rescue_unsaved_track(core::Editor& e) {
    // An open file is ruled out first, because unsaved() opens one itself.
    if (e.files.current || !unsaved(e)) {
        return {};
    }
    return rescue_track(e);
}

RescueResult rescue_track(core::Editor& e) {
    if (e.files.current) {
        return {};
    }
    int refused = 0;
    // Names already taken do not count as refusals, so any number of earlier rescues can be passed
    // over.
    for (std::uint32_t n = 0; refused < rescue_write_attempts; ++n) {
        const std::string name = rescue_name(n);
        if (const auto file = e.dos.open_file(name_bytes(name), "rb")) {
            e.dos.close_file(*file);  // an earlier rescue: kept
            continue;
        }
        if (write_rescue_track(e, name)) {
            return {RescueResult::Outcome::kept, name};
        }
        ++refused;
    }
    return {RescueResult::Outcome::not_written, {}};
}

}  // namespace additions
