/*
 * Turns the picked cell into a Placement and writes it over a block or a connected area. An empty
 * optional means a layer is left alone, both when writing and when comparing cells, so one
 * Placement decides what changes and what counts as the same area.
 */
#include "additions/fill.hpp"

#include <array>
#include <vector>

#include "core/editor.hpp"
#include "track/panel_table.hpp"

namespace additions {
namespace {

void place_on(track::TrackImage& track, std::uint8_t x, std::uint8_t y, const Placement& placement) {
    if (placement.element) {
        track::set_element(track, x, y, *placement.element);
    }
    if (placement.terrain) {
        track::set_terrain(track, x, y, *placement.terrain);
    }
}

// What a cell holds on the layers the placement writes; the other layer
// does not part one area from another.
struct LayerValue {
    std::optional<std::uint8_t> element;
    std::optional<std::uint8_t> terrain;
    friend bool operator==(const LayerValue&, const LayerValue&) = default;
};

// A layer the placement does not write stays empty on both sides of a comparison and so counts as
// equal. With an element-only placement, a cell of element 5 on terrain 1 matches one of element 5
// on terrain 2.
LayerValue layer_value(const track::TrackImage& track, std::uint8_t x, std::uint8_t y, const Placement& placement) {
    LayerValue value;
    if (placement.element) {
        value.element = track::element(track, x, y);
    }
    if (placement.terrain) {
        value.terrain = track::terrain(track, x, y);
    }
    return value;
}

}  // namespace

Placement picked_placement(const core::Editor& e) {
    const std::uint8_t px = e.picked.column;
    const std::uint8_t py = e.picked.row;
    Placement placement;
    if (px < track::panel_first_column) {
        const std::uint8_t source_element = track::element(e.track, px, py);
        placement.element = source_element;
        // Element 0 is placed as well, so an empty source square clears the target's element and
        // gives it the terrain.
        if (source_element == 0) {
            placement.terrain = track::terrain(e.track, px, py);
        }
    } else if (py >= track::first_element_row) {
        // The lower rows are tested first because they would pass the terrain test too.
        placement.element = e.panel[py][px - track::panel_first_column];
    } else if (py >= track::first_terrain_row) {
        placement.terrain = e.panel[py][px - track::panel_first_column];
    }
    return placement;
}

void fill_area(track::TrackImage& track, GridArea area, const Placement& placement) {
    for (std::uint8_t y = area.top; y <= area.bottom; ++y) {
        for (std::uint8_t x = area.left; x <= area.right; ++x) {
            place_on(track, x, y, placement);
        }
    }
}

void bucket_fill(track::TrackImage& track, GridCell start, const Placement& placement) {
    if (!placement.element && !placement.terrain) {
        return;  // panel text places nothing, so there is no area to find
    }
    // Taken before the first cell is written, since placing on `start` overwrites the value that
    // marks the area.
    const LayerValue area_value = layer_value(track, start.column, start.row, placement);
    // Every cell is looked at once: a fill with what the area already holds
    // leaves it as it was and still ends.
    std::array<bool, track::grid_size * track::grid_size> seen{};
    std::vector<GridCell> waiting{start};
    // Marked when queued, not when taken out, so a cell with several neighbours in the area enters
    // the list only once. The index runs row by row: row 2, column 4 is 2 * 30 + 4 = 64.
    seen[static_cast<std::size_t>(start.row * track::grid_size + start.column)] = true;
    while (!waiting.empty()) {
        const GridCell cell = waiting.back();
        waiting.pop_back();
        place_on(track, cell.column, cell.row, placement);
        constexpr std::array<std::array<int, 2>, 4> neighbours = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
        for (const auto& [dx, dy] : neighbours) {
            const int x = cell.column + dx;
            const int y = cell.row + dy;
            if (x < 0 || y < 0 || x >= track::grid_size || y >= track::grid_size) {
                continue;
            }
            const auto index = static_cast<std::size_t>(y * track::grid_size + x);
            const auto nx = static_cast<std::uint8_t>(x);
            const auto ny = static_cast<std::uint8_t>(y);
            // Only cells already seen have been written, so the comparison always reads a value
            // from before the fill.
            if (seen[index] || layer_value(track, nx, ny, placement) != area_value) {
                continue;
            }
            seen[index] = true;
            waiting.push_back({nx, ny});
        }
    }
}

}  // namespace additions
