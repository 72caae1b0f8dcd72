// make_eleven_line_font OUTPUT.cpp: writes the built-in character set for
// 11-line rows, from the console font the window reads at run time, as the
// definition of eleven_line_font. Run by the build; without a console font
// it writes an empty set (every glyph absent) and says so.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/window/console_font.hpp"
#include "platform/window/glyph_squeeze.hpp"

namespace {

namespace window = platform::window;

std::string hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_eleven_line_font OUTPUT.cpp\n";
        return 2;
    }
    auto font = window::find_console_font();
    if (font && font->set.height != window::source_lines) {
        std::cerr << "make_eleven_line_font: " << font->path.string() << " is not 16 lines high\n";
        font.reset();
    }
    if (!font) {
        std::cerr << "make_eleven_line_font: no CP437 console font (looked for "
                  << window::console_font_candidates[0]
                  << " and others; scripts/install-deps.sh installs console-data): "
                     "the built-in set for 11-line rows is empty\n";
    }
    const std::string source = font ? font->path.string() : std::string();
    std::string out =
        "// Made by make_eleven_line_font from " + (font ? source : std::string("no console font")) +
        "; do not edit.\n"
        "// One glyph a line: present, its 11 lines (MSB leftmost), the source line each is.\n\n"
        "#include \"platform/window/eleven_line_font.hpp\"\n\n"
        "namespace platform::window {\n\n"
        "const ElevenLineFont eleven_line_font = {\"" + source + "\", {{\n";
    for (unsigned c = 0; c < 256; ++c) {
        window::SqueezedGlyph glyph;
        const bool present = font && font->set.present[c];
        if (present) {
            std::array<std::uint8_t, window::source_lines> lines{};
            for (std::size_t i = 0; i < lines.size(); ++i) {
                lines[i] = font->set.glyphs[c][i];
            }
            glyph = window::squeeze_glyph(static_cast<std::uint8_t>(c), lines);
        }
        out += "    {" + std::string(present ? "true" : "false") + ", {";
        for (std::size_t i = 0; i < glyph.lines.size(); ++i) {
            out += (i == 0 ? "" : ", ") + hex(glyph.lines[i]);
        }
        out += "}, {";
        for (std::size_t i = 0; i < glyph.kept.size(); ++i) {
            out += (i == 0 ? "" : ", ") + std::to_string(glyph.kept[i]);
        }
        out += "}},  // " + hex(c) + "\n";
    }
    out += "}}};\n\n}  // namespace platform::window\n";

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
        std::cerr << "make_eleven_line_font: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
