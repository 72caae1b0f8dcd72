#pragma once
// The rule that makes a glyph of the 8x16 console font fit the 11-line
// character rows of the editor's 40 by 30 page, where the adapter shows only
// the first 11 lines of each glyph and cuts letters ("LOAD" as "LNAD").
//
// Each of the 11 lines is one line of the source glyph, its kept line; the
// source lines between two kept ones are merged into one of them, and only
// where all their pixels are already lit there (a blank line, or a line
// repeated in a stroke), so no lit pixel is lost.
//
// - Letters, digits, punctuation and the other pictures: the baseline
//   (source line 11) lands on line 8 and a glyph that starts below the top
//   line keeps a blank top line, so capitals stand on lines 1 to 8 with the
//   lines above and below them blank, and descenders keep lines 9 and 10.
//   Among the ways to do so the one that merges fewest lit lines is taken;
//   a glyph that cannot keep the baseline or the blank top moves off them.
// - Line and block glyphs (B0h..DFh): source lines 2 to 12 for every one of
//   them, so their strokes run on through the edges of the cell to their
//   neighbours above, below and to the side, as on the 16-line page.

#include <array>
#include <cstdint>

namespace platform::window {

inline constexpr int source_lines = 16;
inline constexpr int eleven_lines = 11;

// Line and block glyphs meet their neighbours; they all keep the same lines.
constexpr bool is_line_or_block(std::uint8_t c) { return c >= 0xB0 && c <= 0xDF; }
inline constexpr int line_glyph_first_line = 2;

// The baseline of letters and digits: where it is in the source, where it goes.
inline constexpr int source_baseline = 11;
inline constexpr int eleven_line_baseline = 8;

struct SqueezedGlyph {
    std::array<std::uint8_t, eleven_lines> lines{};  // MSB leftmost
    std::array<std::uint8_t, eleven_lines> kept{};   // the source line each one is
};

SqueezedGlyph squeeze_glyph(std::uint8_t code, const std::array<std::uint8_t, source_lines>& source);

}  // namespace platform::window
