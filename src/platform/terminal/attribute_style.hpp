#pragma once
// A text attribute byte as the terminal shows it: the 16 CGA colours in the
// best form the terminal has, or the monochrome adapters' rules.

#include <array>
#include <cstdint>
#include <string>

namespace platform::terminal {

enum class ColourDepth : std::uint8_t {
    none,       // no colours at all (vt100 and kin): bold and reverse keep the page readable
    eight,      // SGR 30-37/40-47; bold brightens the foreground (the Linux console)
    sixteen,    // SGR 90-97 for the bright colours
    palette256, // the fixed part (16..255) of the 256-colour palette
    truecolor,  // SGR 38;2 / 48;2 with the exact CGA values
};

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The CGA's 16 colours as a colour monitor shows them (colour 6 is brown).
inline constexpr std::array<Rgb, 16> cga_palette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The index among 16..255 of the xterm palette whose colour is nearest.
std::uint8_t nearest_256(Rgb colour);

// The RGB an xterm palette index 16..255 stands for.
Rgb xterm_colour(std::uint8_t index);

// The complete SGR sequence ("ESC [ 0 ; ... m") that sets up `attribute`.
// Colour: foreground bits 0-3, background bits 4-6, bit 7 blink; without
// colours, a bright foreground bold and a background lighter than the
// foreground reverse.
// Monochrome: 00h-like invisible, 70h reverse, low bits 001 underline,
// bit 3 bright, bit 7 blink.
std::string attribute_sgr(std::uint8_t attribute, bool monochrome, ColourDepth depth);

// Monochrome adapters show nothing of a cell whose attribute is "invisible".
bool invisible_on_monochrome(std::uint8_t attribute);

}  // namespace platform::terminal
