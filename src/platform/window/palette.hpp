#pragma once
// What an attribute byte looks like: the 16 colours of the CGA palette on a
// colour adapter, the monochrome rules on MDA and Hercules.

#include <array>
#include <cstdint>

#include "platform/window/image.hpp"

namespace platform::window {

inline constexpr std::array<Rgb, 16> cga_palette = {
    rgb_of(0x000000), rgb_of(0x0000AA), rgb_of(0x00AA00), rgb_of(0x00AAAA),
    rgb_of(0xAA0000), rgb_of(0xAA00AA), rgb_of(0xAA5500), rgb_of(0xAAAAAA),
    rgb_of(0x555555), rgb_of(0x5555FF), rgb_of(0x55FF55), rgb_of(0x55FFFF),
    rgb_of(0xFF5555), rgb_of(0xFF55FF), rgb_of(0xFFFF55), rgb_of(0xFFFFFF),
};

inline constexpr Rgb mono_black = rgb_of(0x000000);
inline constexpr Rgb mono_normal = rgb_of(0xAAAAAA);
inline constexpr Rgb mono_bright = rgb_of(0xFFFFFF);

struct CellLook {
    Rgb foreground;
    Rgb background;
    bool underline = false;  // monochrome only: the cell's last scan line in the foreground
};

// Colour: foreground the low nibble, background bits 4-6; bit 7 blinks, and
// in the phase where blinking text is off the foreground takes the
// background's colour.
CellLook colour_look(std::uint8_t attribute, bool blink_on);

// Monochrome: 00h (and 08h, 80h, 88h) invisible, 70h reverse, bit 3 bright,
// xxxxx001 underlined; bit 7 blinks as on colour.
CellLook monochrome_look(std::uint8_t attribute, bool blink_on);

}  // namespace platform::window
