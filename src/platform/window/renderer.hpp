#pragma once
// The screen as the monitor shows it, pixel for pixel, from the emulated PC's
// state alone: every scan line the adapter sends (vertical_lines of them),
// cut into character rows of scan_lines lines, so rows past the page show
// the memory behind it and a last row that does not fit shows partly; the
// hardware cursor; and the mouse pointer as an inverted cell while the
// driver shows it, unless a picture leaves them out. Nothing here touches a window.

#include <optional>

#include "platform/block_drag_tracker.hpp"
#include "platform/guide_state.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/glyph_source.hpp"
#include "platform/window/image.hpp"

namespace platform::window {

// Pixels a character cell is wide: glyphs are 8 pixels, doubled in the
// 40-column modes.
int cell_width(const pc::AdapterView& view);

// Pixels across the whole picture.
inline int image_width(const pc::AdapterView& view) { return view.columns * cell_width(view); }

// Driver units a column: the driver spreads 640 units over the row.
int mouse_units_per_column(const pc::AdapterView& view);

// The page cell under the driver's pointer, kept within the page.
PageCell pointer_cell(const pc::Pc& pc);

struct RenderResult {
    Image image;
    bool blinks = false;  // some cell shown has the blink bit
};

// What is drawn over the page: a monitor shows both, a picture of a track
// neither.
struct Overlays {
    bool cursor = true;
    bool pointer = true;
    std::optional<GridArea> block;  // its cells inverted
};

// `blink_on`: the phase of blinking text (visible or not).
RenderResult render(const pc::Pc& pc, const GlyphSource& glyphs, bool blink_on = true, Overlays overlays = {});

}  // namespace platform::window
