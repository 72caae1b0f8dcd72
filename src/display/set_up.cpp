#include "display/set_up.hpp"

#include "display/crtc_table.hpp"
#include "display/font_file.hpp"
#include "display/mouse.hpp"
#include "platform/bios_data_area.hpp"
#include "core/editor.hpp"

namespace display {
namespace {

namespace bda = platform::bda;
namespace flags = core::editor_flags;

bool monochrome_equipment(const core::Editor& e) {
    return (e.pc.read_word(bda::segment, bda::equipment_word) & bda::equipment_video_mask) ==
           bda::equipment_monochrome;
}

bool equipment_video_bits_clear(const core::Editor& e) {
    return (e.pc.read_word(bda::segment, bda::equipment_word) & bda::equipment_video_mask) == 0;
}

void detect(core::Editor& e, std::uint8_t full) {
    DisplayState& d = e.display;
    d.display_type = monochrome_equipment(e) ? 0 : 1;
    e.page.offset = d.display_type == 0 ? 0x0000 : 0x8000;
    d.crtc_port = static_cast<std::uint16_t>(0x300 | e.pc.read_byte(bda::segment, bda::crtc_base));

    if (full != 0 && e.keyboard.repeat_count != 0) {
        e.pc.set_video_mode(1);  // INT 10h AX=0001h: 40 by 25, screen cleared
    }
    // After the mode set, which writes the mode's own page length.
    e.pc.write_word(bda::segment, bda::page_length, page_bytes);

    // INT 10h AX=1A00h: BL, the display combination code, is added; a BIOS
    // without the function leaves it 0.
    const std::uint16_t combination = e.pc.read_display_combination(0x0000);
    d.display_type = static_cast<std::uint8_t>(d.display_type + (combination & 0xFF));

    if (d.display_type < 2) {
        // INT 10h AH=12h BL=10h: only an EGA or VGA BIOS changes BL.
        if ((e.pc.ega_information(0x0010) & 0xFF) != 0x10) {
            d.display_type = 5;
        } else {
            // A VGA's CRT controller reads back its offset register 13h:
            // 28h in an 80-column mode, 14h in a 40-column one.
            e.pc.out_byte(d.crtc_port, 0x13);
            const bool eighty = (e.pc.read_byte(bda::segment, bda::video_mode) & 0x02) != 0;
            const std::uint16_t expected = eighty ? 0x2813 : 0x1413;
            if (e.pc.in_word(d.crtc_port) == expected) {
                d.display_type = 9;
            }
        }
    }
}

void load_hercules_ram_font(core::Editor& e) {
    e.pc.out_byte(0x3BF, 0x01);
    e.pc.out_byte(0x3B4, 0x17);
    e.pc.out_byte(0x3B5, 0x00);
    e.flags |= flags::disk_ok;
    if (!open_font_file(e)) {
        return;
    }
    const std::uint16_t count = read_font(e);
    if (count == 0) {
        close_font_file(e);
        return;
    }
    e.pc.out_byte(0x3B4, 0x18);
    e.pc.out_byte(0x3B5, 0x00);
    for (std::uint16_t i = 0; i < count * glyph_bytes; ++i) {
        e.pc.write_byte(0xB000, static_cast<std::uint16_t>(0x4000 + i), e.display.font_buffer[i]);
    }
    // Register 14h bit 0: the adapter draws characters from the RAM font.
    e.pc.out_byte(0x3B4, 0x14);
    e.pc.out_byte(0x3B5, 0x01);
    close_font_file(e);
}

void write_crtc_row(core::Editor& e, const CrtcRow& row) {
    const auto data_port = static_cast<std::uint16_t>(e.display.crtc_port | 1);
    for (int i = 8; i >= 0; --i) {
        const std::uint8_t value = row[static_cast<std::size_t>(i)];
        if (value != 0) {
            e.pc.out_byte(e.display.crtc_port, static_cast<std::uint8_t>(i + 1));
            e.pc.out_byte(data_port, value);
        }
    }
}

void ega_vga_set_up(core::Editor& e) {
    e.flags |= flags::disk_ok;
    // One 16-bit write: index 09h, value 0Ah, so the maximum scan line
    // register gives 11 scan lines a character row.
    e.pc.out_word(e.display.crtc_port, 0x0A09);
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
    if (d.display_type >= 2 || equipment_video_bits_clear(e)) {
        ega_vga_set_up(e);
        return;
    }
    d.saved_mode = e.pc.read_byte(bda::segment, bda::video_mode);
    if (d.display_type == 0) {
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
