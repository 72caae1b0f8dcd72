#include "track/draw.hpp"

#include <algorithm>

#include "core/editor.hpp"
#include "display/text_page.hpp"
#include "platform/display_type.hpp"
#include "track/glyph_table.hpp"
#include "track/scenery_names.hpp"

namespace track {
namespace {

using display::page_byte;
using display::set_page_byte;

// The glyph rule for glyph-table code k: up to 250 the character and the
// attribute come from the table; 251..255 are the character k - 77 over the
// attribute already in the cell.
constexpr bool keeps_attribute(std::uint8_t k) { return k >= 251; }

Glyph glyph_of(std::uint8_t k) {
    if (keeps_attribute(k)) {
        return {static_cast<std::uint8_t>(k - 77), 0};
    }
    return k <= last_glyph_code ? glyph_table[k] : unknown_code_glyph;
}

void draw_glyph(core::Editor& e, std::uint16_t offset, std::uint8_t k) {
    const Glyph glyph = glyph_of(k);
    set_page_byte(e, offset, glyph.character);
    if (!keeps_attribute(k)) {
        set_page_byte(e, static_cast<std::uint16_t>(offset + 1), glyph.attribute);
    }
}

std::uint8_t terrain_code(std::uint8_t terrain) {
    return static_cast<std::uint8_t>(terrain + terrain_glyph_base);  // modulo 256
}

// The element over its terrain: the terrain's colour becomes the element's
// background. On the monochrome adapter an element over any coloured terrain
// shows in reverse video.
void draw_element(core::Editor& e, std::uint16_t offset, std::uint8_t element) {
    const Glyph glyph = glyph_of(element);
    set_page_byte(e, offset, glyph.character);
    if (keeps_attribute(element)) {
        return;
    }
    const auto attribute_offset = static_cast<std::uint16_t>(offset + 1);
    const std::uint8_t a = page_byte(e, attribute_offset);
    std::uint8_t attribute = 0;
    if (e.display.display_type == platform::display_type::monochrome && a != 0) {
        attribute = static_cast<std::uint8_t>(0x70 | (a & 0xF8));
    } else {
        attribute = static_cast<std::uint8_t>(((a * 16) & 0xF0) | glyph.attribute | (a & 0xF8));
    }
    set_page_byte(e, attribute_offset, attribute);
}

}  // namespace

void draw_cell(core::Editor& e, std::uint8_t x, std::uint8_t y) {
    const std::uint16_t offset = display::cell_offset(x, y);
    if (x >= panel_first_column) {
        const std::uint8_t b = e.panel[y][x - panel_first_column];
        if (y <= last_text_row) {
            set_page_byte(e, offset, b);  // the byte itself; the attribute stays
        } else if (y <= last_terrain_row) {
            draw_glyph(e, offset, terrain_code(b));
        } else {
            draw_glyph(e, offset, b);
        }
    } else {
        draw_glyph(e, offset, terrain_code(terrain(e.track, x, y)));
        const std::uint8_t element_code = element(e.track, x, y);
        if (element_code != 0) {
            draw_element(e, offset, element_code);
        }
    }
    // A cell never ends black on black.
    const auto attribute_offset = static_cast<std::uint16_t>(offset + 1);
    if (page_byte(e, attribute_offset) == 0x00) {
        set_page_byte(e, attribute_offset, display::plain_attribute);
    }
}

void refresh_scenery_field(core::Editor& e) {
    const SceneryName& name = scenery_name(scenery(e.track));
    std::copy(name.begin(), name.end(), e.panel[1].begin() + display::field_first_in_panel);
}

void full_redraw(core::Editor& e) {
    refresh_scenery_field(e);
    for (std::uint8_t y = 0; y < display::page_rows; ++y) {
        for (std::uint8_t x = 0; x < display::page_columns; ++x) {
            draw_cell(e, x, y);
        }
    }
}

}  // namespace track
