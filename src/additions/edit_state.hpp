#pragma once
// What the history gives back a step of: the whole TrackImage and the
// track name field, so that a save after undoing a load goes where it went
// before the load.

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
    friend bool operator==(const EditState&, const EditState&) = default;
};

EditState capture(const core::Editor& e);
// Whether the editor holds exactly `state`, without making a copy.
bool holds(const core::Editor& e, const EditState& state);
// Puts `state` back into the TrackImage and the panel's name field; draws nothing.
void restore(core::Editor& e, const EditState& state);

}  // namespace additions
