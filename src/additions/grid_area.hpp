#pragma once
// Cells of the track grid and rectangles of them, as the blocks, the
// clipboard and the fills name them: columns and rows 0..29, the page's own
// numbering, so the guide and the page agree on every corner.

#include <algorithm>
#include <cstdint>

#include "platform/grid_area.hpp"
#include "track/track_image.hpp"

namespace additions {

struct GridCell {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The rectangle the monitors mark, the one type for a block of cells.
using platform::GridArea;

inline constexpr std::uint8_t last_grid_cell = track::grid_size - 1;

constexpr bool on_grid(std::uint8_t column, std::uint8_t row) {
    return column < track::grid_size && row < track::grid_size;
}

// A page cell held to the grid: a cursor on the panel counts for the grid
// cell of its row nearest to it.
constexpr GridCell held_to_grid(std::uint8_t column, std::uint8_t row) {
    return {std::min(column, last_grid_cell), std::min(row, last_grid_cell)};
}

// The rectangle two corners span, whichever way round they are.
constexpr GridArea area_between(GridCell a, GridCell b) {
    return {std::min(a.column, b.column), std::min(a.row, b.row), std::max(a.column, b.column),
            std::max(a.row, b.row)};
}

inline constexpr GridArea whole_grid = {0, 0, last_grid_cell, last_grid_cell};

}  // namespace additions
