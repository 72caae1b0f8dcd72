#pragma once
// The guide beside the page as the window shows it: its lines in the
// built-in character set (the host's console font, else the set made for
// 11-line rows), light grey on black and the headings white, each pixel of
// the font a square of the layout's text scale. Nothing of it touches the
// emulated screen.

#include <vector>

#include "platform/guide_text.hpp"
#include "platform/window/console_font.hpp"
#include "platform/window/image.hpp"
#include "platform/window/layout.hpp"

namespace platform::window {

// Scan lines of a guide character: the console font's, else eleven.
int guide_glyph_lines(const GlyphSet* font);

// The picture of `layout.guide`'s size; lines past its rows, and characters
// past its columns, are left out.
Image guide_picture(const std::vector<GuideLine>& lines, const GuidedLayout& layout, const GlyphSet* font);

}  // namespace platform::window
