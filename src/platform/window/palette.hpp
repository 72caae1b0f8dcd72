#pragma once
// What an attribute byte looks like: the 16 colours of the CGA palette on a
// colour adapter, the monochrome rules on MDA and Hercules.

#include <cstdint>

#include "platform/presentation/cga_palette.hpp"
#include "platform/window/image.hpp"

namespace platform::window {

using presentation::cga_palette;

// The monochrome monitor's three levels: off, normal and bright.
inline constexpr Rgb mono_black = rgb_of(0x000000);
inline constexpr Rgb mono_normal = rgb_of(0xAAAAAA);
inline constexpr Rgb mono_bright = rgb_of(0xFFFFFF);

struct CellLook {
    Rgb foreground;
    Rgb background;
    bool underline = false;  // monochrome only: the cell's last scan line in the foreground
};

// Colour: the attribute's foreground and background in the CGA palette; in
// the phase where blinking text is off the foreground takes the
// background's colour.
CellLook colour_look(std::uint8_t attribute, bool blink_on);

// Monochrome: presentation::monochrome_attribute's looks in the monitor's
// levels (reverse shows normal, bright or not); blinking as on colour.
CellLook monochrome_look(std::uint8_t attribute, bool blink_on);

}  // namespace platform::window
