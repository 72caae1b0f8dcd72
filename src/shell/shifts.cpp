#include "shell/shifts.hpp"

#include "core/editor.hpp"
#include "display/text_page.hpp"

namespace shell {
namespace {

using display::cell_bytes;
using display::page_byte;
using display::row_bytes;
using display::set_page_byte;

// The rows shifts copy characters to and from the row below, so they stop
// at row 28's last cell (offset 2318).
constexpr int last_cell_above_bottom_row = display::cell_offset(display::page_columns - 1, display::page_rows - 2);

int row_start(const core::Editor& e) { return e.cursor.row * row_bytes; }
// The cursor row's last cell, column 39.
int row_end(const core::Editor& e) { return row_start(e) + row_bytes - cell_bytes; }

void copy_char(core::Editor& e, int to, int from) {
    set_page_byte(e, static_cast<std::uint16_t>(to), page_byte(e, static_cast<std::uint16_t>(from)));
}

}  // namespace

void rows_down(core::Editor& e) {
    for (int o = last_cell_above_bottom_row; o >= row_start(e); o -= cell_bytes) {
        copy_char(e, o + row_bytes, o);
    }
}

void rows_up(core::Editor& e) {
    for (int o = row_start(e); o <= last_cell_above_bottom_row; o += cell_bytes) {
        copy_char(e, o, o + row_bytes);
    }
}

void cells_right(core::Editor& e) {
    for (int o = row_end(e); o >= e.cursor.offset + cell_bytes; o -= cell_bytes) {
        copy_char(e, o, o - cell_bytes);
    }
}

void cells_left(core::Editor& e) {
    for (int o = e.cursor.offset + cell_bytes; o <= row_end(e); o += cell_bytes) {
        copy_char(e, o - cell_bytes, o);
    }
}

}  // namespace shell
