#include "shell/cursor.hpp"

#include <cassert>

#include "core/editor.hpp"
#include "display/text_page.hpp"
#include "platform/bios_data_area.hpp"
#include "platform/crtc_registers.hpp"
#include "platform/display_type.hpp"

namespace shell {

namespace crtc = platform::crtc;
namespace display_type = platform::display_type;

std::uint8_t cursor_start_value(const core::Editor& e) {
    // The cursor's first scan line; its last stays as the mode set left it.
    constexpr std::uint8_t mouse_on_colour_line = 2;
    constexpr std::uint8_t mouse_line = 5;
    constexpr std::uint8_t monochrome_line = 1;
    constexpr std::uint8_t top_line = 0;
    const bool mouse = (e.flags & core::editor_flags::mouse_bits) != 0;
    if (mouse) {
        return e.display.display_type == display_type::colour ? mouse_on_colour_line : mouse_line;
    }
    return e.display.display_type == display_type::monochrome ? monochrome_line : top_line;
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
    const std::uint16_t index_port = crtc::index_port_of(e.pc.read_byte(bda::segment, bda::crtc_base));
    const std::uint16_t data_port = crtc::data_port_of(index_port);
    const auto cell = static_cast<std::uint16_t>(offset / display::cell_bytes);
    e.pc.out_byte(index_port, crtc::cursor_location_low);
    e.pc.out_byte(data_port, static_cast<std::uint8_t>(cell & 0xFF));
    e.pc.out_byte(index_port, crtc::cursor_location_high);
    e.pc.out_byte(data_port, static_cast<std::uint8_t>(cell >> 8));
    e.pc.out_byte(index_port, crtc::cursor_start);
    e.pc.out_byte(data_port, cursor_start_value(e));

    c.row = static_cast<std::uint8_t>(offset / display::row_bytes);
    c.column = static_cast<std::uint8_t>((offset % display::row_bytes) / display::cell_bytes);
}

}  // namespace shell
