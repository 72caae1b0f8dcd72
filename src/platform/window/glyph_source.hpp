#pragma once
// Where the adapter takes a character's pixels from: the Hercules RAM font
// when it is switched on, else font block 0, whose glyphs are the user font's
// where the last load put one and the built-in set everywhere else. In the
// 11-line rows of the editor's page the built-in set is the one made for
// them, so letters stay whole; in rows of other heights it is the 8x16 set
// as it is.

#include <cstdint>

#include "platform/pc/pc.hpp"

namespace platform::window {

class GlyphSource {
public:
    // Scan line `line` of character `c` in a cell of `cell_lines` scan lines:
    // eight pixels, MSB leftmost.
    std::uint8_t row(const pc::Pc& pc, bool ram_font, std::uint8_t c, int line, int cell_lines) const;
};

// Scan line `line` of the built-in set's glyph `c` as 16-line rows show it;
// blank below its 16 lines.
std::uint8_t built_in_row(std::uint8_t c, int line);

}  // namespace platform::window
