#pragma once
// The clipboard: a rectangle of grid cells, element and terrain of each,
// kept for the whole session, across loads, so a piece of one track goes
// into another. Nothing of the panel, the name or the scenery is in it.

#include <cstdint>
#include <vector>

#include "additions/grid_area.hpp"
#include "track/track_image.hpp"

namespace additions {

struct ClipCell {
    std::uint8_t element = 0;
    std::uint8_t terrain = 0;
    friend bool operator==(const ClipCell&, const ClipCell&) = default;
};

struct Clipboard {
    std::uint8_t width = 0;   // 0 while nothing was copied
    std::uint8_t height = 0;
    std::vector<ClipCell> cells;  // row by row, top row first

    bool empty() const { return width == 0; }
    const ClipCell& at(std::uint8_t column, std::uint8_t row) const {
        return cells[static_cast<std::size_t>(row * width + column)];
    }
};

Clipboard copy_area(const track::TrackImage& track, GridArea area);
// Element 0 and terrain 0 on every cell of `area`.
void clear_area(track::TrackImage& track, GridArea area);
// The clipboard with its top-left corner on `at`; what lies past the grid's
// edge is left out.
void paste(track::TrackImage& track, const Clipboard& clipboard, GridCell at);

}  // namespace additions
