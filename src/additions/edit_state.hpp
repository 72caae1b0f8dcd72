#pragma once
// What the history gives back a step of: the whole TrackImage, the track
// name field and which file the track belongs to, so that a save after
// undoing a load goes where it went before the load, and a save over the
// file that was loaded counts as replacing another track.

#include <array>
#include <cstddef>
#include <cstdint>

#include "display/text_page.hpp"
#include "track/track_image.hpp"

namespace core { struct Editor; }

namespace additions {

// Where the name field's eight characters stand in PanelTable row 0.
inline constexpr std::size_t name_in_panel = display::field_first_in_panel;

struct EditState {
    std::array<std::uint8_t, track::track_size> track{};
    std::array<std::uint8_t, display::field_length> name{};  // PanelTable row 0, page columns 32..39
    std::uint16_t file = 0;  // the session's number for the track's file; 0: none
    friend bool operator==(const EditState&, const EditState&) = default;
};

// The editor's state, with `file` for the track's file.
EditState capture(const core::Editor& e, std::uint16_t file);
// Whether the editor, its track's file being `file`, holds exactly `state`,
// without making a copy.
bool holds(const core::Editor& e, std::uint16_t file, const EditState& state);
// Puts `state` back into the TrackImage and the panel's name field; draws
// nothing. The track's file is the caller's to follow.
void restore(core::Editor& e, const EditState& state);

}  // namespace additions
