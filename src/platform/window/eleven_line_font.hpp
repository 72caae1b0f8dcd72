#pragma once
// The built-in character set for the 11-line character rows of the editor's
// 40 by 30 page: the console font's glyphs squeezed by glyph_squeeze's rule,
// made at build time by generator/make_eleven_line_font.

#include <array>
#include <cstdint>

#include "platform/window/glyph_squeeze.hpp"

namespace platform::window {

struct ElevenLineGlyph {
    bool present = false;                                // false: the console font lacks it
    std::array<std::uint8_t, eleven_lines> lines{};      // MSB leftmost
    std::array<std::uint8_t, eleven_lines> kept{};       // the source line each one is
};

struct ElevenLineFont {
    const char* source;  // the console font it was made from; "" when none was found
    std::array<ElevenLineGlyph, 256> glyphs;
};

extern const ElevenLineFont eleven_line_font;

}  // namespace platform::window
