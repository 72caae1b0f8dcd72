#pragma once
// DisplayType, the editor's class of display adapter, and the display
// combination codes it is made from, named once for the editor's detection,
// the emulated adapters and the tests. DisplayType is a sum: 0 or 1 from the
// equipment word, plus the code INT 10h AX=1A00h puts in BL (0 where the BIOS
// lacks the function); the EGA tests may then replace a sum below 2.

#include <cstdint>

namespace platform::display_type {

// INT 10h AX=1A00h, BL: the active display of a VGA.
inline constexpr std::uint8_t combination_vga_monochrome = 0x07;
inline constexpr std::uint8_t combination_vga_colour = 0x08;

inline constexpr std::uint8_t monochrome = 0;  // equipment word: the monochrome adapter (MDA, Hercules)
inline constexpr std::uint8_t colour = 1;      // any other equipment; with nothing more, a CGA
// From 2 on the video BIOS named the display: an EGA or VGA, set up through
// the BIOS's font load rather than the CrtcTable.
inline constexpr std::uint8_t first_ega_or_vga = 2;
inline constexpr std::uint8_t ega = 5;  // an EGA BIOS answered INT 10h AH=12h BL=10h
inline constexpr std::uint8_t vga_monochrome = monochrome + combination_vga_monochrome;  // 7
inline constexpr std::uint8_t vga = colour + combination_vga_colour;                     // 9

}  // namespace platform::display_type
