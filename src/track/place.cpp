#include "track/place.hpp"

#include "core/editor.hpp"
#include "display/mouse.hpp"
#include "display/status_print.hpp"
#include "display/text_page.hpp"
#include "platform/key_codes.hpp"
#include "track/draw.hpp"
#include "track/scenery_names.hpp"

namespace track {

void pick(core::Editor& e) {
    e.picked = {e.cursor.column, e.cursor.row};
    e.keyboard.repeat_count = 0;  // a count before a pick is dropped
}

void place(core::Editor& e) {
    const std::uint8_t x = e.cursor.column;
    const std::uint8_t y = e.cursor.row;
    const std::uint8_t px = e.picked.column;
    const std::uint8_t py = e.picked.row;

    // The source is read afresh: a picked grid cell that changed since the
    // pick places what it holds now.
    if (px < panel_first_column) {
        const std::uint8_t source_element = element(e.track, px, py);
        set_element(e.track, x, y, source_element);
        if (source_element == 0) {
            set_terrain(e.track, x, y, terrain(e.track, px, py));
        }
    } else if (py >= first_element_row) {
        set_element(e.track, x, y, e.panel[py][px - panel_first_column]);
    } else if (py >= first_terrain_row) {
        set_terrain(e.track, x, y, e.panel[py][px - panel_first_column]);
    }
    // Panel text as a source changes nothing, yet the cell is drawn and the
    // placement reported like any other.
    display::hide_mouse(e);
    draw_cell(e, x, y);
    display::show_status(e, display::Message::modified);
    display::show_mouse(e);
}

void type_into_field(core::Editor& e) {
    const std::uint8_t c = platform::keys::character_of(e.keyboard.key_code);
    const std::uint8_t x = e.cursor.column;
    const std::uint8_t y = e.cursor.row;
    display::hide_mouse(e);
    if (y == 0) {
        const bool lower = c >= 'a' && c <= 'z';
        e.panel[0][x - panel_first_column] = lower ? static_cast<std::uint8_t>(c - 0x20) : c;
        draw_cell(e, x, 0);
    } else if (y == 1) {
        // The character chooses the scenery by its code alone.
        set_scenery(e.track, static_cast<std::uint8_t>(c % scenery_names.size()));
        refresh_scenery_field(e);
        for (std::uint8_t column = display::field_first_column; column < display::page_columns; ++column) {
            draw_cell(e, column, 1);
        }
    }
    display::show_mouse(e);
}

}  // namespace track
