#pragma once
// The screen-text shifts of F7, F8, Ins and Del (only while the mouse is
// active). They move character bytes only; attributes, the TrackImage and the
// PanelTable stay as they are, so a shifted name field changes the name the
// next load or save takes from the page.

namespace core { struct Editor; }

namespace shell {

void rows_down(core::Editor& e);   // F7
void rows_up(core::Editor& e);     // F8
void cells_right(core::Editor& e); // Ins
void cells_left(core::Editor& e);  // Del

}  // namespace shell
