#pragma once
// Where the adapter takes a character's pixels from: the Hercules RAM font
// when it is switched on, else font block 0, whose glyphs are the user font's
// where the last load put one and the built-in set everywhere else. In the
// 11-line rows of the editor's page the built-in set is the one made for
// them, so letters stay whole; in rows of other heights it is the console
// font as it is.

#include <cstdint>

#include "platform/pc/pc.hpp"
#include "platform/window/console_font.hpp"

namespace platform::window {

class GlyphSource {
public:
    // `built_in` may be null: no console font was found, and every character
    // of the built-in set shows as a box, so the screen is still readable as
    // a layout. Not owned.
    explicit GlyphSource(const GlyphSet* built_in) : built_in_(built_in) {}

    // Scan line `line` of character `c` in a cell of `cell_lines` scan lines:
    // eight pixels, MSB leftmost.
    std::uint8_t row(const pc::Pc& pc, bool ram_font, std::uint8_t c, int line, int cell_lines) const;
    // The built-in set itself, for text of the window's own; may be null.
    const GlyphSet* built_in() const { return built_in_; }

private:
    const GlyphSet* built_in_;
};

// The stand-in for a glyph nobody has: an outline box, so every character
// cell still shows; blanks (00h, 20h, FFh) stay blank.
std::uint8_t placeholder_row(std::uint8_t c, int line, int cell_lines);

}  // namespace platform::window
