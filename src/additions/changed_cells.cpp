/*
 * Compares two tracks square by square and redraws from the editor's present track, so the change
 * must already stand in e.track and `before` must be an earlier copy.
 */
#include "additions/changed_cells.hpp"

#include "core/editor.hpp"
#include "track/draw.hpp"

namespace additions {

void draw_changed_cells(core::Editor& e, const track::TrackImage& before) {
    for (std::uint8_t y = 0; y < track::grid_size; ++y) {
        for (std::uint8_t x = 0; x < track::grid_size; ++x) {
            if (track::element(before, x, y) != track::element(e.track, x, y) ||
                track::terrain(before, x, y) != track::terrain(e.track, x, y)) {
                track::draw_cell(e, x, y);
            }
        }
    }
}

}  // namespace additions
