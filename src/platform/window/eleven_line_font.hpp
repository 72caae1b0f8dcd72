#pragma once
// The built-in character set for the 11-line character rows of the editor's
// 40 by 30 page: the glyphs of built_in_font.hpp squeezed by glyph_squeeze's
// rule, made at build time by generator/make_eleven_line_font.

#include <array>
#include <cstdint>

#include "platform/window/glyph_squeeze.hpp"

namespace platform::window {

struct ElevenLineGlyph {
    std::array<std::uint8_t, eleven_lines> lines{};  // MSB leftmost
    std::array<std::uint8_t, eleven_lines> kept{};   // the source line each one is
};

extern const std::array<ElevenLineGlyph, 256> eleven_line_font;

}  // namespace platform::window
