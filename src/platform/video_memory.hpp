#pragma once
// Where the adapters keep what they show, as the editor writes it and the
// emulated adapters read it: text at B000h:0000h on the monochrome adapters
// and at B000h:8000h (B800h:0000h) on the colour ones, and the Hercules RAM
// font, glyphs of 16 bytes, from B000h:4000h on.

#include <cstdint>

namespace platform::video_memory {

inline constexpr std::uint16_t segment = 0xB000;
inline constexpr std::uint16_t monochrome_text = 0x0000;
inline constexpr std::uint16_t colour_text = 0x8000;
inline constexpr std::uint16_t hercules_ram_font = 0x4000;

}  // namespace platform::video_memory
