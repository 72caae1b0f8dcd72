#include "platform/window/glyph_source.hpp"

#include "platform/window/built_in_font.hpp"
#include "platform/window/eleven_line_font.hpp"

namespace platform::window {

std::uint8_t built_in_row(std::uint8_t c, int line) {
    if (line < 0 || line >= built_in_lines) {
        return 0;
    }
    return built_in_font[c][static_cast<std::size_t>(line)];
}

std::uint8_t GlyphSource::row(const pc::Pc& pc, bool ram_font, std::uint8_t c, int line, int cell_lines) const {
    if (line < 0 || line >= 32) {
        return 0;
    }
    if (ram_font) {
        // Hercules: 16 bytes a character in the RAM font at B000h:4000h.
        if (line >= 16) {
            return 0;
        }
        return pc.memory().byte(pc::hercules_ram_font + 16u * c + static_cast<unsigned>(line));
    }
    const pc::FontBlock& font = pc.font();
    if (font.user[c]) {
        return font.glyphs[c][static_cast<std::size_t>(line)];
    }
    if (cell_lines == eleven_lines) {
        // The editor's page: the set made for its 11-line rows.
        return eleven_line_font[c].lines[static_cast<std::size_t>(line)];
    }
    return built_in_row(c, line);
}

}  // namespace platform::window
