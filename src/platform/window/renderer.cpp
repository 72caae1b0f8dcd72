/*
 * Builds the picture of the text page from the emulated PC's memory. render takes one AdapterView
 * and passes it to every stage, so that all of them cut the image into the same cells. The cells
 * are drawn first, because the block, the cursor and the pointer then invert or paint over pixels
 * already there.
 */
#include "platform/window/renderer.hpp"

#include <algorithm>

#include "platform/presentation/mouse_units.hpp"
#include "platform/presentation/page_geometry.hpp"
#include "platform/window/palette.hpp"

namespace platform::window {

int cell_width(const pc::AdapterView& view) { return view.columns <= 40 ? 16 : 8; }

// The result is used as a divisor, so it is kept at 1 or more, and a view without columns gets 8.
// With the driver's 640 units, 80 columns give 8 units each and 40 columns give 16.
int mouse_units_per_column(const pc::AdapterView& view) {
    return view.columns == 0 ? 8 : std::max(1, presentation::driver_width / view.columns);
}

PageCell pointer_cell(const pc::Pc& pc) {
    const pc::AdapterView view = pc.view();
    const MouseState state = pc.mouse().state();
    // The limit is the page's own size, not the view's, so the cell can be used on the page even
    // when the adapter shows more rows than the page has.
    const int column = std::min(state.x / mouse_units_per_column(view), presentation::page_columns - 1);
    const int row = std::min(state.y / presentation::units_per_row, presentation::page_rows - 1);
    return {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
}

namespace {

// Clips at the right and bottom only, so x0 and y0 must not be negative. Inverting twice restores
// a pixel: the pointer over a marked block shows that cell in its ordinary colours again.
void invert_cell(Image& image, int x0, int y0, int w, int h) {
    for (int y = y0; y < std::min(y0 + h, image.height); ++y) {
        for (int x = x0; x < std::min(x0 + w, image.width); ++x) {
            const Rgb c = image.at(x, y);
            image.set(x, y, {static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
                             static_cast<std::uint8_t>(255 - c.b)});
        }
    }
}

CellLook look_of(const pc::AdapterView& view, std::uint8_t attribute, bool blink_on) {
    return view.monochrome ? monochrome_look(attribute, blink_on) : colour_look(attribute, blink_on);
}

// Every scan line the adapter sends, cell by cell; true when some cell has
// the blink bit.
bool draw_cells(Image& image, const pc::Pc& pc, const pc::AdapterView& view, const GlyphSource& glyphs,
                bool blink_on) {
    const int cell_w = cell_width(view);
    const int scale_x = cell_w / 8;
    const int lines = std::max(1, static_cast<int>(view.scan_lines));
    const int columns = view.columns;
    bool blinks = false;
    for (int y = 0; y < image.height; ++y) {
        const int row = y / lines;
        const int line = y % lines;
        for (int column = 0; column < columns; ++column) {
            // A cell is two bytes, the character and then its attribute: with 80 columns, row 1
            // column 0 lies 160 bytes past text_address.
            const std::uint32_t address = view.text_address + 2u * static_cast<std::uint32_t>(row * columns + column);
            const std::uint8_t c = pc.memory().byte(address);
            const std::uint8_t attribute = pc.memory().byte(address + 1);
            // Taken from the attribute and not from the look, so blinking is reported in both
            // phases and the caller knows to draw again for the next one.
            blinks = blinks || (attribute & 0x80) != 0;
            const CellLook look = look_of(view, attribute, blink_on);
            std::uint8_t bits = glyphs.row(pc, view.ram_font, c, line, lines);
            // The underline replaces the glyph's bottom scan line with a solid one.
            if (look.underline && line == lines - 1) {
                bits = 0xFF;
            }
            if (look.foreground == look.background) {
                bits = 0;
            }
            for (int bit = 0; bit < 8; ++bit) {
                const Rgb colour = (bits & (0x80 >> bit)) != 0 ? look.foreground : look.background;
                // In a 40-column mode scale_x is 2, so bit 3 of column 1 fills pixels 16 + 6 = 22
                // and 23.
                for (int s = 0; s < scale_x; ++s) {
                    image.set(column * cell_w + bit * scale_x + s, y, colour);
                }
            }
        }
    }
    return blinks;
}

// The hardware cursor: scan lines start..end of its cell in the cell's
// foreground, as the CRT controller draws it.
void draw_cursor(Image& image, const pc::Pc& pc, const pc::AdapterView& view) {
    const int cell_w = cell_width(view);
    const int lines = std::max(1, static_cast<int>(view.scan_lines));
    // Divides by the column count, which render has found not to be zero before it gets here.
    const int cursor_row = view.cursor_cell / view.columns;
    const int cursor_column = view.cursor_cell % view.columns;
    // A start line below the end line means no cursor, and a cell whose row begins under the
    // picture has nothing to show.
    if (!view.cursor_enabled || view.cursor_start > view.cursor_end || cursor_row * lines >= image.height) {
        return;
    }
    const std::uint32_t address = view.text_address + 2u * view.cursor_cell;
    // The blink phase is passed as on, because in the off phase a blinking cell's foreground
    // equals its background and the cursor would vanish with the text.
    const CellLook look = look_of(view, pc.memory().byte(address + 1), true);
    for (int line = view.cursor_start; line <= std::min<int>(view.cursor_end, lines - 1); ++line) {
        const int y = cursor_row * lines + line;
        for (int x = 0; x < cell_w && y < image.height; ++x) {
            image.set(cursor_column * cell_w + x, y, look.foreground);
        }
    }
}

// The mouse pointer, while the driver shows it: its cell inverted.
void draw_pointer(Image& image, const pc::Pc& pc, const pc::AdapterView& view) {
    const pc::MouseDriver& mouse = pc.mouse();
    if (!mouse.pointer_visible()) {
        return;
    }
    const int cell_w = cell_width(view);
    const int lines = std::max(1, static_cast<int>(view.scan_lines));
    const MouseState state = mouse.state();
    const int column = state.x / mouse_units_per_column(view);
    const int row = state.y / presentation::units_per_row;
    // Columns past the view are refused here; rows past the picture are left to invert_cell's
    // clipping.
    if (column < view.columns) {
        invert_cell(image, column * cell_w, row * lines, cell_w, lines);
    }
}

// The block's cells inverted, as the pointer's is.
void draw_block(Image& image, const pc::AdapterView& view, const GridArea& block) {
    const int cell_w = cell_width(view);
    const int lines = std::max(1, static_cast<int>(view.scan_lines));
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right && column < view.columns; ++column) {
            invert_cell(image, column * cell_w, row * lines, cell_w, lines);
        }
    }
}

}  // namespace

RenderResult render(const pc::Pc& pc, const GlyphSource& glyphs, bool blink_on, Overlays overlays) {
    const pc::AdapterView view = pc.view();
    RenderResult result{Image(view.columns * cell_width(view), view.vertical_lines)};
    // Leaves before any stage runs, since without columns there are no cells to draw and the
    // cursor's position could not be divided out.
    if (view.columns == 0 || result.image.height == 0) {
        return result;
    }
    result.blinks = draw_cells(result.image, pc, view, glyphs, blink_on);
    if (overlays.block) {
        draw_block(result.image, view, *overlays.block);
    }
    if (overlays.cursor) {
        draw_cursor(result.image, pc, view);
    }
    if (overlays.pointer) {
        draw_pointer(result.image, pc, view);
    }
    return result;
}

}  // namespace platform::window
