// make_built_in_font FONT VERSION OUTPUT.hpp: writes the built-in character
// set as the constexpr table built_in_font.hpp holds, from a PSF console font
// in code page 437 (console-data's default8x16.psf.gz), with where it came
// from at its head. A maintainer's tool: scripts/make-built-in-font.sh runs
// it; no program reads a console font.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/cp437.hpp"
#include "platform/window/console_font.hpp"

namespace {

namespace window = platform::window;
namespace cp437 = platform::cp437;

constexpr int glyph_lines = 16;

std::string hex(unsigned value, const char* format) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The character a glyph is, as its comment shows it: the ones that would
// show as nothing, or as a backslash that ends the line (and so carries the
// next line into the comment), by name.
std::string shown_as(unsigned c) {
    switch (c) {
    case 0x00: return "NUL";
    case 0x20: return "space";
    case 0x5C: return "backslash";
    case 0xFF: return "NBSP";
    default: break;
    }
    std::string text;
    cp437::append_glyph(text, static_cast<std::uint8_t>(c));
    return text;
}

std::string header_text(const window::GlyphSet& set, std::string_view font, std::string_view version) {
    std::string out =
        "#pragma once\n"
        "// The built-in character set: the PC's own 8x16 glyphs in code page 437\n"
        "// order, which trkedit-window, trkedit-render and the web page show for\n"
        "// every character the editor has loaded no glyph of its own for. The set\n"
        "// for the 11-line rows of the editor's page is made from it by the build\n"
        "// (generator/make_eleven_line_font).\n"
        "//\n"
        "// Package: console-data " + std::string(version) + " (Debian)\n"
        "// File:    " + std::string(font) + "\n"
        "// Licence: GNU General Public License, version 2.0: the Linux Console\n"
        "//          Tools' data, from kbd (/usr/share/doc/console-data/copyright);\n"
        "//          LICENSE says how it is used here.\n"
        "//\n"
        "// Made by scripts/make-built-in-font.sh; do not edit, run it again.\n"
        "// One glyph a row: its 16 lines from the top, the leftmost pixel the\n"
        "// highest bit; then its code and the character it is in code page 437.\n"
        "\n"
        "#include <array>\n"
        "#include <cstdint>\n"
        "\n"
        "namespace platform::window {\n"
        "\n"
        "inline constexpr int built_in_lines = 16;\n"
        "using BuiltInGlyph = std::array<std::uint8_t, built_in_lines>;\n"
        "\n"
        "inline constexpr std::array<BuiltInGlyph, 256> built_in_font = {{\n";
    for (unsigned c = 0; c < 256; ++c) {
        out += "    {";
        for (int line = 0; line < glyph_lines; ++line) {
            out += (line == 0 ? "" : ", ") + hex(set.glyphs[c][static_cast<std::size_t>(line)], "0x%02X");
        }
        out += "},  // " + hex(c, "%02Xh") + " " + shown_as(c) + "\n";
    }
    out += "}};\n\n}  // namespace platform::window\n";
    return out;
}

// The font's path and the version go into a comment of the header: each one
// word of plain characters.
bool plain(std::string_view text) {
    for (const char ch : text) {
        if (ch < 0x21 || ch > 0x7E) {
            return false;
        }
    }
    return !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_built_in_font FONT VERSION OUTPUT.hpp\n";
        return 2;
    }
    const std::string font = argv[1];
    const std::string version = argv[2];
    if (!plain(font) || !plain(version)) {
        std::cerr << "make_built_in_font: the font's path and the version go into a comment: "
                     "each must be one word of printable ASCII\n";
        return 2;
    }
    const auto set = window::read_console_font(font);
    if (!set) {
        std::cerr << "make_built_in_font: " << font << " is no PSF font that can be read\n";
        return 1;
    }
    if (set->height != glyph_lines) {
        std::cerr << "make_built_in_font: " << font << " is " << set->height << " lines high, not 16\n";
        return 1;
    }
    for (unsigned c = 0; c < 256; ++c) {
        if (!set->present[c]) {
            std::cerr << "make_built_in_font: " << font << " has no glyph for " << hex(c, "%02Xh")
                      << " of code page 437\n";
            return 1;
        }
    }
    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file << header_text(*set, font, version);
    if (!file.flush()) {
        std::cerr << "make_built_in_font: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
