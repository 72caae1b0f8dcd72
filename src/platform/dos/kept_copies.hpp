#pragma once
// Tracks kept for the user outside the track directory, in the user's state
// directory: the bytes a save replaced (replaced/) and the track of a quit
// with unsaved changes (unsaved/). Each copy is a new file named after its
// track and the time; nothing is ever written over an earlier copy, and the
// game's directory gains no file of ours.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/replaced_tracks.hpp"

namespace platform::dos {

// The replaced tracks kept; past it the oldest copies go.
inline constexpr std::size_t replaced_copies_kept = 200;

// $XDG_STATE_HOME/trkedit, or ~/.local/state/trkedit where XDG_STATE_HOME is
// unset, empty or not an absolute path (as the XDG rules say to ignore it).
// Nothing when neither gives a place.
std::optional<std::filesystem::path> state_directory();

using platform::KeptCopy;

// The copy's file name: `track_name` (a host file name) reduced to letters,
// digits, "-" and "_", then the local time, then ".trk", so that the editor
// opens it again: "tropical-20261225-130500.trk". `serial` above 0 tells
// copies of one second apart ("-2").
std::string copy_name(std::string_view track_name, std::tm time, int serial);

// Why no copy could be made in `folder` as things stand, in plain words;
// empty when one could: the folder, or else the nearest of its parents that
// exists, must be a directory the process may make entries in. A look only,
// which keep_copy() takes first too.
std::string copy_place_refused(const std::filesystem::path& folder);

// Writes `bytes` as a new file in `folder` (made first, with its parents),
// synced to the disk before it counts as kept. With `keep` above 0, only the
// newest `keep` copies of the folder stay afterwards.
KeptCopy keep_copy(const std::filesystem::path& folder, std::string_view track_name,
                   std::span<const std::uint8_t> bytes, std::size_t keep = 0);

// Only the newest `keep` copies of `folder` stay, `just_made` always among
// them: for a copy kept with no `keep`, once it is known to be needed.
void keep_newest(const std::filesystem::path& folder, std::size_t keep, const std::filesystem::path& just_made);

}  // namespace platform::dos
