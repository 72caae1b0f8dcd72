/*
 * Copies, empties and pastes rectangles of the grid. copy_area stores the cells in the row-by-row
 * order that Clipboard::at reads back for paste, and an area includes both its corners, so one
 * cell is an area of width 1. An empty clipboard pastes nothing, as its loops do not run.
 */
#include "additions/clipboard.hpp"

namespace additions {

Clipboard copy_area(const track::TrackImage& track, GridArea area) {
    Clipboard clipboard{area.width(), area.height(), {}};
    clipboard.cells.reserve(static_cast<std::size_t>(clipboard.width) * clipboard.height);
    for (std::uint8_t y = area.top; y <= area.bottom; ++y) {
        for (std::uint8_t x = area.left; x <= area.right; ++x) {
            clipboard.cells.push_back({track::element(track, x, y), track::terrain(track, x, y)});
        }
    }
    return clipboard;
}

void clear_area(track::TrackImage& track, GridArea area) {
    for (std::uint8_t y = area.top; y <= area.bottom; ++y) {
        for (std::uint8_t x = area.left; x <= area.right; ++x) {
            track::set_element(track, x, y, 0);
            track::set_terrain(track, x, y, 0);
        }
    }
}

void paste(track::TrackImage& track, const Clipboard& clipboard, GridCell at) {
    for (std::uint8_t row = 0; row < clipboard.height; ++row) {
        const int y = at.row + row;
        for (std::uint8_t column = 0; column < clipboard.width; ++column) {
            // The sum is kept as an int so the edge test sees the true position: column 28 plus 3
            // gives 31, past the last column 29, and that cell is skipped.
            const int x = at.column + column;
            if (x >= track::grid_size || y >= track::grid_size) {
                continue;
            }
            const ClipCell& cell = clipboard.at(column, row);
            track::set_element(track, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), cell.element);
            track::set_terrain(track, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), cell.terrain);
        }
    }
}

}  // namespace additions
