#include "shell/cursor.hpp"

#include <cassert>

#include "display/text_page.hpp"
#include "platform/bios_data_area.hpp"
#include "core/editor.hpp"

namespace shell {

std::uint8_t cursor_start_value(const core::Editor& e) {
    const bool mouse = (e.flags & core::editor_flags::mouse_bits) != 0;
    if (mouse) {
        return e.display.display_type == 1 ? 2 : 5;
    }
    return e.display.display_type == 0 ? 1 : 0;
}

void update_cursor(core::Editor& e) {
    Cursor& c = e.cursor;
    auto offset = static_cast<std::int16_t>(c.offset + c.step);
    // The page is one ring of 1200 cells; no step is longer than 82 bytes,
    // so one correction brings every offset back.
    if (offset < 0) {
        offset = static_cast<std::int16_t>(offset + display::page_bytes);
    } else if (offset >= static_cast<std::int16_t>(display::page_bytes)) {
        offset = static_cast<std::int16_t>(offset - display::page_bytes);
    }
    assert(offset >= 0 && offset < static_cast<std::int16_t>(display::page_bytes));
    c.offset = offset;

    // The port is read afresh each time: 300h OR the byte at 0040h:0063h.
    namespace bda = platform::bda;
    const auto index_port = static_cast<std::uint16_t>(0x300 | e.pc.read_byte(bda::segment, bda::crtc_base));
    const auto data_port = static_cast<std::uint16_t>(index_port | 1);
    const auto cell = static_cast<std::uint16_t>(offset / 2);
    e.pc.out_byte(index_port, 0x0F);  // cursor location low
    e.pc.out_byte(data_port, static_cast<std::uint8_t>(cell & 0xFF));
    e.pc.out_byte(index_port, 0x0E);  // cursor location high
    e.pc.out_byte(data_port, static_cast<std::uint8_t>(offset / 512));
    e.pc.out_byte(index_port, 0x0A);  // cursor start
    e.pc.out_byte(data_port, cursor_start_value(e));

    c.row = static_cast<std::uint8_t>(offset / display::row_bytes);
    c.column = static_cast<std::uint8_t>((offset % display::row_bytes) / 2);
}

}  // namespace shell
