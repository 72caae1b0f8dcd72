/*
 * Dims a picture and writes the waiting lines in a band across its middle. Each stage paints over
 * the one before, straight into the image: dimming, band, then glyphs. A second call would dim the
 * same pixels again, so it wants a freshly drawn picture.
 */
#include "platform/window/waiting_banner.hpp"

#include <iterator>

#include "platform/presentation/cga_palette.hpp"
#include "platform/window/eleven_line_font.hpp"

namespace platform::window {
namespace {

constexpr int glyph_width = 16;  // eight pixels, each doubled
constexpr int line_gap = 3;
constexpr Rgb band = presentation::cga_palette[1];  // the CGA's blue
constexpr Rgb ink = presentation::cga_palette[15];  // its bright white

std::uint8_t glyph_row(std::uint8_t c, int line) {
    return eleven_line_font[c].lines[static_cast<std::size_t>(line)];
}

}  // namespace

void draw_waiting_banner(Image& image) {
    for (std::uint8_t& channel : image.rgb) {
        channel = static_cast<std::uint8_t>(channel / 3);
    }
    constexpr int count = static_cast<int>(std::size(waiting_lines));
    // Two lines of 11 take 2 * 11 + 3 = 25 scan lines; with 6 more above and below, the band is 37
    // high.
    const int text_height = count * eleven_lines + (count - 1) * line_gap;
    const int band_top = (image.height - text_height) / 2 - 2 * line_gap;
    const int band_bottom = band_top + text_height + 4 * line_gap;
    for (int y = band_top < 0 ? 0 : band_top; y < band_bottom && y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.set(x, y, band);
        }
    }
    int top = (image.height - text_height) / 2;
    for (const std::string_view text : waiting_lines) {
        const int width = static_cast<int>(text.size()) * glyph_width;
        // A line that is too wide or would cross the top or bottom edge is left out whole. One of
        // 32 characters is 512 pixels wide, so in a 640-pixel picture it starts at 64.
        if (width <= image.width && top >= 0 && top + eleven_lines <= image.height) {
            const int left = (image.width - width) / 2;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const auto c = static_cast<std::uint8_t>(text[i]);
                for (int line = 0; line < eleven_lines; ++line) {
                    const std::uint8_t bits = glyph_row(c, line);
                    for (int bit = 0; bit < 8; ++bit) {
                        if ((bits & (0x80 >> bit)) != 0) {
                            const int x = left + static_cast<int>(i) * glyph_width + bit * 2;
                            image.set(x, top + line, ink);
                            image.set(x + 1, top + line, ink);
                        }
                    }
                }
            }
        }
        // Advances even past a line left out, so the others keep their places.
        top += eleven_lines + line_gap;
    }
}

}  // namespace platform::window
