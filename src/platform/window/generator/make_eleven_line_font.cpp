// make_eleven_line_font OUTPUT.cpp: writes the built-in character set for
// 11-line rows, squeezed from the committed built-in set, as the definition
// of eleven_line_font. Run by the build (and by scripts/build-web.sh for the
// web page), so the set for 11-line rows has no source but built_in_font.hpp.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/window/built_in_font.hpp"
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
    std::string out =
        "// Made by make_eleven_line_font from built_in_font.hpp; do not edit.\n"
        "// One glyph a line: its 11 lines (MSB leftmost), the source line each is.\n\n"
        "#include \"platform/window/eleven_line_font.hpp\"\n\n"
        "namespace platform::window {\n\n"
        "const std::array<ElevenLineGlyph, 256> eleven_line_font = {{\n";
    static_assert(window::built_in_lines == window::source_lines);
    for (unsigned c = 0; c < 256; ++c) {
        const window::SqueezedGlyph glyph = window::squeeze_glyph(static_cast<std::uint8_t>(c), window::built_in_font[c]);
        out += "    {{";
        for (std::size_t i = 0; i < glyph.lines.size(); ++i) {
            out += (i == 0 ? "" : ", ") + hex(glyph.lines[i]);
        }
        out += "}, {";
        for (std::size_t i = 0; i < glyph.kept.size(); ++i) {
            out += (i == 0 ? "" : ", ") + std::to_string(glyph.kept[i]);
        }
        out += "}},  // " + hex(c) + "\n";
    }
    out += "}};\n\n}  // namespace platform::window\n";

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
        std::cerr << "make_eleven_line_font: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
