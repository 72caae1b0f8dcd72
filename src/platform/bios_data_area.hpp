#pragma once
// The BIOS data area (segment 0040h): the offsets the editor and the emulated
// BIOS use, named once.

#include <cstdint>

namespace platform::bda {

constexpr std::uint16_t segment = 0x0040;

constexpr std::uint16_t equipment_word = 0x10;    // bits 4-5: initial video mode
constexpr std::uint16_t video_mode = 0x49;        // byte: current BIOS video mode
constexpr std::uint16_t columns = 0x4A;           // word: character columns
constexpr std::uint16_t page_length = 0x4C;       // word: bytes of one video page
constexpr std::uint16_t page_start = 0x4E;        // word: offset of the active page
constexpr std::uint16_t cursor_positions = 0x50;  // 8 words: cursor of each page
constexpr std::uint16_t cursor_type = 0x60;       // word: cursor end, cursor start
constexpr std::uint16_t active_page = 0x62;       // byte
constexpr std::uint16_t crtc_base = 0x63;         // word: 3B4h or 3D4h
constexpr std::uint16_t mode_select = 0x65;       // byte: mode select register copy
constexpr std::uint16_t rows_minus_one = 0x84;    // byte (EGA and later)
constexpr std::uint16_t character_height = 0x85;  // word (EGA and later)

// Equipment word bits 4 and 5 both set: the 80 by 25 monochrome adapter.
constexpr std::uint16_t equipment_video_mask = 0x30;
constexpr std::uint16_t equipment_monochrome = 0x30;
constexpr std::uint16_t equipment_colour80 = 0x20;

}  // namespace platform::bda
