#pragma once
// The CRT controller's registers by index, as the editor programs them and
// the emulated adapters hold them, named once. The index goes to the index
// port (3B4h or 3D4h, as the BIOS data area keeps it), the value to the data
// port just above it. The numbering is the 6845's; an EGA or VGA keeps the
// numbers 09h..0Fh for the same registers and gives 01h..08h roles of its own.

#include <cstdint>

namespace platform::crtc {

inline constexpr std::uint16_t monochrome_index_port = 0x3B4;
inline constexpr std::uint16_t colour_index_port = 0x3D4;

// The editor finds the index port as 300h OR the low byte of the port the
// BIOS data area keeps (0040h:0063h); the data port is the index port OR 1.
constexpr std::uint16_t index_port_of(std::uint8_t bda_low_byte) {
    return static_cast<std::uint16_t>(0x300 | bda_low_byte);
}
constexpr std::uint16_t data_port_of(std::uint16_t index_port) {
    return static_cast<std::uint16_t>(index_port | 1);
}

inline constexpr std::uint8_t horizontal_total = 0x00;
inline constexpr std::uint8_t horizontal_displayed = 0x01;  // characters a row (EGA/VGA: end of display, one less)
inline constexpr std::uint8_t horizontal_sync_position = 0x02;
inline constexpr std::uint8_t sync_width = 0x03;
inline constexpr std::uint8_t vertical_total = 0x04;
inline constexpr std::uint8_t vertical_total_adjust = 0x05;
inline constexpr std::uint8_t vertical_displayed = 0x06;  // character rows shown
inline constexpr std::uint8_t vertical_sync_position = 0x07;
inline constexpr std::uint8_t interlace_mode = 0x08;
inline constexpr std::uint8_t maximum_scan_line = 0x09;  // bits 0-4: scan lines a character row, less one
inline constexpr std::uint8_t cursor_start = 0x0A;       // bits 0-4: the cursor's first scan line
inline constexpr std::uint8_t cursor_end = 0x0B;         // bits 0-4: its last
inline constexpr std::uint8_t start_address_high = 0x0C;
inline constexpr std::uint8_t start_address_low = 0x0D;
inline constexpr std::uint8_t cursor_location_high = 0x0E;
inline constexpr std::uint8_t cursor_location_low = 0x0F;
inline constexpr std::uint8_t offset = 0x13;  // EGA/VGA: words a row; a VGA reads it back

// Registers 09h, 0Ah and 0Bh hold a scan line in bits 0-4. In register 0Ah
// bit 5 turns the cursor off on an EGA or VGA; the 6845 has a mode in bits
// 5-6 there, and its mode 01 is the cursor off.
inline constexpr std::uint8_t scan_line_mask = 0x1F;
inline constexpr std::uint8_t cursor_off = 0x20;
inline constexpr std::uint8_t cursor_mode_6845 = 0x60;

}  // namespace platform::crtc
