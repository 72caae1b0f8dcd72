#pragma once
// Filling with the picked source, as a placement places it: an element
// source sets elements, a terrain source terrains, a grid cell its element
// and, when it holds none, its terrain too; panel text sets nothing. A block
// is filled whole; without one the bucket fills the cursor cell's connected
// area on the layers the source writes.

#include <cstdint>
#include <optional>

#include "additions/grid_area.hpp"
#include "track/track_image.hpp"

namespace core { struct Editor; }

namespace additions {

// What one placement writes on a cell: either layer, both, or neither.
struct Placement {
    std::optional<std::uint8_t> element;
    std::optional<std::uint8_t> terrain;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// What placing from the PickedCell writes now, read afresh as a placement
// reads it.
Placement picked_placement(const core::Editor& e);

void fill_area(track::TrackImage& track, GridArea area, const Placement& placement);
// The cells reached from `start` through its four neighbours while they hold
// what `start` holds on the layers `placement` writes, placed with it.
void bucket_fill(track::TrackImage& track, GridCell start, const Placement& placement);

}  // namespace additions
