// The built-in character set for 11-line rows, against the built-in set it
// is made from: letters and the other pictures keep every lit pixel and one
// baseline, line and block glyphs still meet their neighbours.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "platform/window/eleven_line_font.hpp"
#include "platform/window/glyph_squeeze.hpp"
#include "window_support.hpp"

namespace {

using namespace window_test;
namespace win = platform::window;

constexpr int lines = win::eleven_lines;

bool covers(std::uint8_t line, std::uint8_t part) { return (part & ~line) == 0; }

std::string name(int c) { return "glyph " + std::to_string(c) + " '" + std::string(1, static_cast<char>(c)) + "'"; }

// The build's set is the committed set squeezed, glyph for glyph: it has no
// other source.
TEST(ElevenLineFont, IsTheBuiltInSetSqueezed) {
    for (std::size_t c = 0; c < 256; ++c) {
        const win::SqueezedGlyph squeezed = win::squeeze_glyph(static_cast<std::uint8_t>(c), win::built_in_font[c]);
        EXPECT_EQ(win::eleven_line_font[c].lines, squeezed.lines) << name(static_cast<int>(c));
        EXPECT_EQ(win::eleven_line_font[c].kept, squeezed.kept) << name(static_cast<int>(c));
    }
}

// Every line is a line of the source glyph, in the source's order, and every
// source line left out is already lit within the kept line beside it: no lit
// pixel is lost.
TEST(ElevenLineFont, TextAndPicturesKeepEveryLitPixel) {
    const BuiltInGlyphs& font = built_in_set();
    for (int c = 0; c < 256; ++c) {
        const auto& glyph = win::eleven_line_font[static_cast<std::size_t>(c)];
        if (win::is_line_or_block(static_cast<std::uint8_t>(c))) {
            continue;
        }
        auto source = [&](int r) { return font.glyphs[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]; };
        auto kept = [&](int j) { return int{glyph.kept[static_cast<std::size_t>(j)]}; };
        for (int j = 0; j < lines; ++j) {
            ASSERT_TRUE(j == 0 || kept(j) > kept(j - 1)) << name(c) << " line " << j;
            EXPECT_EQ(glyph.lines[static_cast<std::size_t>(j)], source(kept(j)))
                << name(c) << " line " << j << " is not its source line " << kept(j);
        }
        // A source line left out is lit within the kept line before or after it.
        int next = 0;  // the first kept line after r
        for (int r = 0; r < win::source_lines; ++r) {
            while (next < lines && kept(next) <= r) {
                ++next;
            }
            if (next > 0 && kept(next - 1) == r) {
                continue;
            }
            const bool before = next > 0 && covers(source(kept(next - 1)), source(r));
            const bool after = next < lines && covers(source(kept(next)), source(r));
            EXPECT_TRUE(before || after) << name(c) << ": source line " << r << " lost";
        }
    }
}

// Where each kind of character stands in its 11 lines.
TEST(ElevenLineFont, LettersAndDigitsShareOneBaselineWithBlankLinesAround) {
    struct Kind {
        std::string characters;
        bool top_blank;        // line 0
        bool below_baseline;   // lines 9 and 10 lit somewhere
    };
    const Kind kinds[] = {
        {"ABCDEFGHIJKLMNOPRSTUVWXYZ", true, false},
        {"0123456789", true, false},
        {"abcdefhiklmnorstuvwxz", true, false},
        {"gjpqy", true, true},
        {"Q", true, true},
        {".!?:;", true, false},
    };
    for (const Kind& kind : kinds) {
        for (const char ch : kind.characters) {
            const auto& glyph = win::eleven_line_font[static_cast<unsigned char>(ch)];
            EXPECT_EQ(glyph.lines[0] == 0, kind.top_blank) << ch << ": line 0";
            EXPECT_NE(glyph.lines[win::eleven_line_baseline], 0) << ch << ": nothing on the baseline";
            EXPECT_EQ((glyph.lines[9] | glyph.lines[10]) != 0, kind.below_baseline) << ch << ": lines 9 and 10";
        }
    }
    // Capitals fill the lines between, as tall as they can be.
    for (const char ch : std::string("ABDEHKLMNRTUVWXZ")) {
        EXPECT_NE(win::eleven_line_font[static_cast<unsigned char>(ch)].lines[1], 0) << ch;
    }
}

// The rows of `glyph` where pixel column `bit` (7 the leftmost) is lit.
template <std::size_t N>
unsigned edge(const std::array<std::uint8_t, N>& glyph, int count, int bit) {
    unsigned mask = 0;
    for (int i = 0; i < count; ++i) {
        mask |= ((static_cast<unsigned>(glyph[static_cast<std::size_t>(i)]) >> bit) & 1u) << i;
    }
    return mask;
}

TEST(ElevenLineFont, LineAndBlockGlyphsMeetTheirNeighbours) {
    const BuiltInGlyphs& font = built_in_set();
    int meetings = 0;
    for (int a = 0xB0; a <= 0xDF; ++a) {
        const auto& source_a = font.glyphs[static_cast<std::size_t>(a)];
        const auto& new_a = win::eleven_line_font[static_cast<std::size_t>(a)].lines;
        // A stroke through the whole cell stays whole.
        for (int bit = 0; bit < 8; ++bit) {
            if (edge(source_a, win::source_lines, bit) == 0xFFFFu) {
                EXPECT_EQ(edge(new_a, lines, bit), (1u << lines) - 1) << name(a) << " column " << 7 - bit;
            }
        }
        for (int b = 0xB0; b <= 0xDF; ++b) {
            const auto& source_b = font.glyphs[static_cast<std::size_t>(b)];
            const auto& new_b = win::eleven_line_font[static_cast<std::size_t>(b)].lines;
            // b below a: a's bottom line meets b's top line.
            if (source_a[15] != 0 && source_a[15] == source_b[0]) {
                ++meetings;
                EXPECT_EQ(new_a[lines - 1], new_b[0]) << name(a) << " over " << name(b);
                EXPECT_NE(new_a[lines - 1], 0) << name(a) << " over " << name(b);
            }
            // b right of a: a's right column meets b's left column.
            const unsigned right = edge(source_a, win::source_lines, 0);
            if (right != 0 && right == edge(source_b, win::source_lines, 7)) {
                ++meetings;
                EXPECT_EQ(edge(new_a, lines, 0), edge(new_b, lines, 7)) << name(a) << " left of " << name(b);
                EXPECT_NE(edge(new_a, lines, 0), 0u) << name(a) << " left of " << name(b);
            }
        }
    }
    EXPECT_GT(meetings, 100) << "the line glyphs of the console font should meet often";
}

// A glyph that fits no other way (every line differs from its neighbours and
// none holds another) still shows each of its lit pixels, in order.
TEST(GlyphSqueeze, AGlyphTooTallForElevenLinesLosesNoPixel) {
    std::array<std::uint8_t, win::source_lines> source{};
    for (int r = 1; r < 15; ++r) {
        source[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(0x80 >> (r % 8)) | (r % 2 == 0 ? 0x01 : 0x00);
    }
    const win::SqueezedGlyph glyph = win::squeeze_glyph('#', source);
    int j = 0;
    for (int r = 1; r < 15; ++r) {
        while (j < lines && !covers(glyph.lines[static_cast<std::size_t>(j)], source[static_cast<std::size_t>(r)])) {
            ++j;
        }
        EXPECT_LT(j, lines) << "source line " << r << " is not shown in order";
    }
}

}  // namespace
