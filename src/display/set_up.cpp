#include "display/set_up.hpp"

#include "core/editor.hpp"
#include "display/crtc_table.hpp"
#include "display/font_file.hpp"
#include "display/mouse.hpp"
#include "platform/bios_data_area.hpp"
#include "platform/crtc_registers.hpp"
#include "platform/display_type.hpp"
#include "platform/hercules.hpp"
#include "platform/video_memory.hpp"

namespace display {
namespace {

namespace bda = platform::bda;
namespace crtc = platform::crtc;
namespace display_type = platform::display_type;
namespace hercules = platform::hercules;
namespace video_memory = platform::video_memory;
namespace flags = core::editor_flags;

// INT 10h AH=00h: 40 by 25 colour text.
constexpr std::uint8_t bios_mode_40_columns = 1;

bool monochrome_equipment(const core::Editor& e) {
    return (e.pc.read_word(bda::segment, bda::equipment_word) & bda::equipment_video_mask) ==
           bda::equipment_monochrome;
}

bool equipment_video_bits_clear(const core::Editor& e) {
    return (e.pc.read_word(bda::segment, bda::equipment_word) & bda::equipment_video_mask) == 0;
}

void detect(core::Editor& e, std::uint8_t full) {
    DisplayState& d = e.display;
    d.display_type = monochrome_equipment(e) ? display_type::monochrome : display_type::colour;
    e.page.offset = d.display_type == display_type::monochrome ? video_memory::monochrome_text
                                                                : video_memory::colour_text;
    d.crtc_port = crtc::index_port_of(e.pc.read_byte(bda::segment, bda::crtc_base));

    if (full != 0 && e.keyboard.repeat_count != 0) {
        e.pc.set_video_mode(bios_mode_40_columns);  // INT 10h AX=0001h: screen cleared
    }
    // After the mode set, which writes the mode's own page length.
    e.pc.write_word(bda::segment, bda::page_length, page_bytes);

    // INT 10h AX=1A00h: BL, the display combination code, is added; a BIOS
    // without the function leaves it 0.
    const std::uint16_t combination = e.pc.read_display_combination(0x0000);
    d.display_type = static_cast<std::uint8_t>(d.display_type + (combination & 0xFF));

    if (d.display_type < display_type::first_ega_or_vga) {
        // INT 10h AH=12h BL=10h: only an EGA or VGA BIOS changes BL.
        if ((e.pc.ega_information(0x0010) & 0xFF) != 0x10) {
            d.display_type = display_type::ega;
        } else {
            // A VGA's CRT controller reads back its offset register: 28h in
            // an 80-column mode, 14h in a 40-column one, with the index
            // register's 13h in the low byte.
            e.pc.out_byte(d.crtc_port, crtc::offset);
            const bool eighty = (e.pc.read_byte(bda::segment, bda::video_mode) & 0x02) != 0;
            const auto expected = static_cast<std::uint16_t>(((eighty ? 0x28 : 0x14) << 8) | crtc::offset);
            if (e.pc.in_word(d.crtc_port) == expected) {
                d.display_type = display_type::vga;
            }
        }
    }
}

// The Hercules registers sit behind the monochrome CRT controller's ports,
// whatever port the BIOS data area names.
void write_hercules_register(core::Editor& e, std::uint8_t index, std::uint8_t value) {
    e.pc.out_byte(crtc::monochrome_index_port, index);
    e.pc.out_byte(crtc::data_port_of(crtc::monochrome_index_port), value);
}

void load_hercules_ram_font(core::Editor& e) {
    e.pc.out_byte(hercules::configuration_port, hercules::allow_graphics);
    write_hercules_register(e, hercules::exception, 0x00);
    e.flags |= flags::disk_ok;
    if (!open_font_file(e)) {
        return;
    }
    const std::uint16_t count = read_font(e);
    if (count == 0) {
        close_font_file(e);
        return;
    }
    write_hercules_register(e, hercules::plane_mask, 0x00);
    for (std::uint16_t i = 0; i < count * glyph_bytes; ++i) {
        e.pc.write_byte(video_memory::segment, static_cast<std::uint16_t>(video_memory::hercules_ram_font + i),
                        e.display.font_buffer[i]);
    }
    // From now on the adapter draws characters from the RAM font.
    write_hercules_register(e, hercules::xmode, hercules::xmode_ram_font);
    close_font_file(e);
}

// Register 9 first and register 1 last; a byte of 00h leaves its register.
void write_crtc_row(core::Editor& e, const CrtcRow& row) {
    const std::uint16_t data_port = crtc::data_port_of(e.display.crtc_port);
    for (int i = static_cast<int>(row.size()) - 1; i >= 0; --i) {
        const std::uint8_t value = row[static_cast<std::size_t>(i)];
        if (value != 0) {
            e.pc.out_byte(e.display.crtc_port, static_cast<std::uint8_t>(crtc_table_first_register + i));
            e.pc.out_byte(data_port, value);
        }
    }
}

void ega_vga_set_up(core::Editor& e) {
    e.flags |= flags::disk_ok;
    // One 16-bit write, index in the low byte and value in the high: the
    // maximum scan line register becomes 0Ah, 11 scan lines a character row.
    constexpr std::uint8_t eleven_scan_lines = 0x0A;
    e.pc.out_word(e.display.crtc_port, static_cast<std::uint16_t>((eleven_scan_lines << 8) | crtc::maximum_scan_line));
    if (!open_font_file(e)) {
        return;
    }
    const std::uint16_t count = read_font(e);
    if (count != 0) {
        // INT 10h AX=1100h: ES:BP the buffer, CX count, DX 0, BH 16, BL 0.
        e.pc.load_user_font(e.display.font_buffer, count, 0, glyph_bytes, 0);
    }
    close_font_file(e);
}

void full_set_up(core::Editor& e) {
    DisplayState& d = e.display;
    if (d.display_type >= display_type::first_ega_or_vga || equipment_video_bits_clear(e)) {
        ega_vga_set_up(e);
        return;
    }
    d.saved_mode = e.pc.read_byte(bda::segment, bda::video_mode);
    if (d.display_type == display_type::monochrome) {
        load_hercules_ram_font(e);
    }
    const int row = 1 + d.display_type + (d.saved_mode <= 1 ? 1 : 0);
    write_crtc_row(e, crtc_table[static_cast<std::size_t>(row)]);
}

}  // namespace

void set_up_display(core::Editor& e, std::uint8_t full) {
    detect(e, full);
    if (full != 0 && e.keyboard.repeat_count == 0) {
        full_set_up(e);
    }
    e.flags = 0;
    e.keyboard.repeat_count = 0;
    start_mouse(e);
}

}  // namespace display
