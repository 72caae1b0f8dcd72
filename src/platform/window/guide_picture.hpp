#pragma once
// The guide beside the page as the window shows it: its lines in the
// built-in 8x16 character set, light grey on black and the headings white,
// each pixel of the font a square of the layout's text scale. Nothing of it
// touches the emulated screen.

#include <vector>

#include "platform/guide_text.hpp"
#include "platform/window/built_in_font.hpp"
#include "platform/window/image.hpp"
#include "platform/window/layout.hpp"

namespace platform::window {

// Scan lines of a guide character: the built-in set's.
inline constexpr int guide_glyph_lines = built_in_lines;

// The picture of `layout.guide`'s size; lines past its rows, and characters
// past its columns, are left out.
Image guide_picture(const std::vector<GuideLine>& lines, const GuidedLayout& layout);

}  // namespace platform::window
