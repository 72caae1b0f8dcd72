#pragma once
// What one step of the history gives back: the whole TrackImage and the
// track name field, so that a save after undoing a load goes where it went
// before the load.

#include <array>
#include <cstdint>

#include "track/track_image.hpp"

namespace core { struct Editor; }

namespace additions {

struct EditState {
    std::array<std::uint8_t, track::track_size> track{};
    std::array<std::uint8_t, 8> name{};  // PanelTable row 0, columns 32..39
    friend bool operator==(const EditState&, const EditState&) = default;
};

EditState capture(const core::Editor& e);
// Whether the editor holds exactly `state`, without making a copy.
bool holds(const core::Editor& e, const EditState& state);
// Puts `state` back into the TrackImage and the panel's name field; draws nothing.
void restore(core::Editor& e, const EditState& state);

}  // namespace additions
