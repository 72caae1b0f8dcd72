#include "shell/shifts.hpp"

#include "display/text_page.hpp"
#include "core/editor.hpp"

namespace shell {
namespace {

using display::page_byte;
using display::row_bytes;
using display::set_page_byte;

constexpr int last_row_start_char = 2318;  // row 28, column 39

int row_start(const core::Editor& e) { return e.cursor.row * row_bytes; }

void copy_char(core::Editor& e, int to, int from) {
    set_page_byte(e, static_cast<std::uint16_t>(to), page_byte(e, static_cast<std::uint16_t>(from)));
}

}  // namespace

void rows_down(core::Editor& e) {
    for (int o = last_row_start_char; o >= row_start(e); o -= 2) {
        copy_char(e, o + row_bytes, o);
    }
}

void rows_up(core::Editor& e) {
    for (int o = row_start(e); o <= last_row_start_char; o += 2) {
        copy_char(e, o, o + row_bytes);
    }
}

void cells_right(core::Editor& e) {
    for (int o = row_start(e) + 78; o >= e.cursor.offset + 2; o -= 2) {
        copy_char(e, o, o - 2);
    }
}

void cells_left(core::Editor& e) {
    for (int o = e.cursor.offset + 2; o <= row_start(e) + 78; o += 2) {
        copy_char(e, o - 2, o);
    }
}

}  // namespace shell
