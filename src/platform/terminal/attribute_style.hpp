#pragma once
// A text attribute byte as the terminal shows it: the 16 CGA colours in the
// best form the terminal has, or the monochrome adapters' rules.

#include <cstdint>
#include <string>

#include "platform/presentation/cga_palette.hpp"

namespace platform::terminal {

enum class ColourDepth : std::uint8_t {
    none,       // no colours at all (vt100 and kin): bold and reverse keep the page readable
    eight,      // SGR 30-37/40-47; bold brightens the foreground (the Linux console)
    sixteen,    // SGR 90-97 for the bright colours
    palette256, // the fixed part (16..255) of the 256-colour palette
    truecolor,  // SGR 38;2 / 48;2 with the exact CGA values
};

using presentation::cga_palette;
using presentation::Rgb;

// The index among 16..255 of the xterm palette whose colour is nearest.
std::uint8_t nearest_256(Rgb colour);

// The RGB an xterm palette index 16..255 stands for.
Rgb xterm_colour(std::uint8_t index);

// The complete SGR sequence ("ESC [ 0 ; ... m") that sets up `attribute`.
// Colour: foreground bits 0-3, background bits 4-6, bit 7 blink; without
// colours, a bright foreground bold and a background lighter than the
// foreground reverse.
// Monochrome: the looks of presentation::monochrome_attribute, as reverse,
// underline, bold and blink.
std::string attribute_sgr(std::uint8_t attribute, bool monochrome, ColourDepth depth);

// The SGR of the cell under the text cursor, drawn so that it stands out
// from the cell as it would be, whatever its glyph (DBh included): its
// colours swapped (in reverse video where bold does not brighten), and a cell whose ink is its paper, one colour whatever it
// holds, a block of a colour against that one; without colours, and on the
// monochrome adapters, reverse video where the cell has none and none where
// it has. A `marked` cell, in a block, is shown in reverse video: the cursor
// there stands out from that.
std::string cursor_sgr(std::uint8_t attribute, bool monochrome, ColourDepth depth, bool marked = false);

}  // namespace platform::terminal
