#include "platform/window/glyph_source.hpp"

#include "platform/window/eleven_line_font.hpp"

namespace platform::window {

std::uint8_t placeholder_row(std::uint8_t c, int line, int cell_lines) {
    if (c == 0x00 || c == 0x20 || c == 0xFF || cell_lines < 3) {
        return 0;
    }
    const int last = cell_lines - 2;  // the bottom line stays clear, between rows
    if (line == 0 || line == last) {
        return 0x7E;
    }
    return line < last ? 0x42 : 0x00;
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
    if (cell_lines == eleven_lines && eleven_line_font.glyphs[c].present) {
        // The editor's page: the set made for its 11-line rows.
        return eleven_line_font.glyphs[c].lines[static_cast<std::size_t>(line)];
    }
    if (built_in_ == nullptr || !built_in_->present[c]) {
        return placeholder_row(c, line, cell_lines);
    }
    return built_in_->glyphs[c][static_cast<std::size_t>(line)];
}

}  // namespace platform::window
