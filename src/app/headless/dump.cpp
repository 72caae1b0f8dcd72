/*
 * Writes the text page out twice, first its characters as UTF-8 and then its attributes in
 * hexadecimal, and closes with two lines of editor state. The page is read from the emulated PC's
 * memory, the state from the editor itself.
 */
#include "app/headless/dump.hpp"

#include <cstdio>

#include "display/text_page.hpp"
#include "platform/cp437.hpp"

namespace headless {

std::string dump(const core::Editor& e, const platform::pc::Pc& pc) {
    // The page as the adapter shows it, so the dump is the screen.
    const std::uint32_t base = pc.view().text_address;
    const auto& memory = pc.memory();
    std::string out = "screen\n";
    for (int row = 0; row < display::page_rows; ++row) {
        for (int column = 0; column < display::page_columns; ++column) {
            const std::uint8_t c = memory.byte(base + display::cell_offset(column, row));
            // A NUL shows as its control picture, so it differs from a blank.
            platform::cp437::append_utf8(out, c == 0 ? U'\u2400' : platform::cp437::to_unicode[c]);
        }
        out += '\n';
    }
    out += "attributes\n";
    char hex[4];
    for (int row = 0; row < display::page_rows; ++row) {
        for (int column = 0; column < display::page_columns; ++column) {
            // A cell is two bytes, the character and then its attribute, hence the + 1. Nothing
            // separates the cells, so column 10 starts 20 characters into its line.
            std::snprintf(hex, sizeof hex, "%02X", memory.byte(base + display::cell_offset(column, row) + 1));
            out += hex;
        }
        out += '\n';
    }
    char line[160];
    std::snprintf(line, sizeof line, "cursor row=%u col=%u offset=%d step=%d\n", e.cursor.row,
                  e.cursor.column, e.cursor.offset, e.cursor.step);
    out += line;
    // The picked cell is given column first, unlike the cursor line, which gives the row first.
    std::snprintf(line, sizeof line, "state keycode=%04X repeat=%u flags=%02X picked=%u,%u displaytype=%u\n",
                  e.keyboard.key_code, e.keyboard.repeat_count, e.flags, e.picked.column, e.picked.row,
                  e.display.display_type);
    out += line;
    return out;
}

}  // namespace headless
