/*
 * Paints the guide's lines into an image of the guide rectangle's size. built_in_row supplies each
 * character's scan lines, and each lit bit is filled in as a square of text_scale pixels, while
 * unlit bits keep the black of a zeroed new Image. Image::set checks no bounds, so the cuts to the
 * layout's rows and columns are what keep the writes inside the buffer.
 */
#include "platform/window/guide_picture.hpp"

#include <algorithm>

#include "platform/window/glyph_source.hpp"
#include "platform/window/palette.hpp"

namespace platform::window {

Image guide_picture(const std::vector<GuideLine>& lines, const GuidedLayout& layout) {
    Image picture(layout.guide.w, layout.guide.h);
    const int t = layout.text_scale;
    const std::size_t rows = std::min(lines.size(), static_cast<std::size_t>(layout.rows));
    for (std::size_t row = 0; row < rows; ++row) {
        const GuideLine& line = lines[row];
        const Rgb ink = line.heading ? mono_bright : mono_normal;
        const std::size_t columns = std::min(line.cp437.size(), static_cast<std::size_t>(layout.columns));
        for (std::size_t column = 0; column < columns; ++column) {
            const auto c = static_cast<std::uint8_t>(line.cp437[column]);
            for (int y = 0; y < guide_glyph_lines; ++y) {
                const std::uint8_t bits = built_in_row(c, y);
                for (int bit = 0; bit < guide_glyph_width; ++bit) {
                    if ((bits & (0x80 >> bit)) == 0) {
                        continue;
                    }
                    // At text scale 2, bit 5 of column 3 starts at (3 * 8 + 5) * 2 = 58 and fills
                    // pixels 58 and 59.
                    const int left = (static_cast<int>(column) * guide_glyph_width + bit) * t;
                    const int top = (static_cast<int>(row) * guide_glyph_lines + y) * t;
                    for (int dy = 0; dy < t; ++dy) {
                        for (int dx = 0; dx < t; ++dx) {
                            picture.set(left + dx, top + dy, ink);
                        }
                    }
                }
            }
        }
    }
    return picture;
}

}  // namespace platform::window
