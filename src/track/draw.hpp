#pragma once
// The only operations that draw grid and panel cells. Neither hides or shows
// the mouse pointer: the callers do.

#include <cstdint>

namespace core { struct Editor; }

namespace track {

// Draws exactly the cell (column 0..39, row 0..29).
void draw_cell(core::Editor& e, std::uint8_t column, std::uint8_t row);
// The scenery field of the PanelTable := the name of the scenery byte; not drawn.
void refresh_scenery_field(core::Editor& e);
// Refreshes the scenery field and draws all 1200 cells.
void full_redraw(core::Editor& e);

}  // namespace track
