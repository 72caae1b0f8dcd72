#pragma once
// The track in memory when the session ends without Alt-X: the terminal hung
// up, or the editor was told to terminate. If it differs from the file it was
// last loaded from or saved to, it is written to a rescue track of its own,
// never over that file, so an hour of editing survives a dropped connection.

#include <optional>
#include <string_view>

namespace core { struct Editor; }

namespace files {

// The rescue tracks, in the order they are tried; an existing one is kept.
inline constexpr std::string_view rescue_names[] = {
    "RESCUE.TRK",  "RESCUE1.TRK", "RESCUE2.TRK", "RESCUE3.TRK", "RESCUE4.TRK",
    "RESCUE5.TRK", "RESCUE6.TRK", "RESCUE7.TRK", "RESCUE8.TRK", "RESCUE9.TRK",
};

// The name the track was written under; nothing when there was nothing to
// keep, or no rescue track could be written.
std::optional<std::string_view> rescue_unsaved_track(core::Editor& e);

}  // namespace files
