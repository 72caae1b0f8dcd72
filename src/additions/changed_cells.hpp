#pragma once
// The page after a block command: only the grid cells whose element or
// terrain differ from the track before are drawn, so a fill or a paste of
// the whole grid costs at most what a full redraw does, and a monitor that
// sends only changed cells sends only those. Like draw_cell, it leaves the
// mouse pointer to the caller.

#include "track/track_image.hpp"

namespace core { struct Editor; }

namespace additions {

// Draws the grid cells that changed since `before`.
void draw_changed_cells(core::Editor& e, const track::TrackImage& before);

}  // namespace additions
