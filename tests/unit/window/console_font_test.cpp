// Reading PSF console fonts into CP437 order.

#include <gtest/gtest.h>

#include "platform/window/console_font.hpp"

namespace {

using namespace platform::window;

// A font of `count` glyphs whose glyph g is filled with byte g + 1.
std::vector<std::uint8_t> glyph_bytes(std::size_t count, std::size_t height) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t g = 0; g < count; ++g) {
        bytes.insert(bytes.end(), height, static_cast<std::uint8_t>(g + 1));
    }
    return bytes;
}

void le32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

TEST(ConsoleFont, Psf1WithoutATableIsTakenInOrder) {
    std::vector<std::uint8_t> font = {0x36, 0x04, 0x00, 14};
    const auto glyphs = glyph_bytes(256, 14);
    font.insert(font.end(), glyphs.begin(), glyphs.end());
    const auto set = parse_psf(font);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->height, 14);
    EXPECT_EQ(set->glyphs[0x41][13], 0x42);
    EXPECT_EQ(set->glyphs[0x41][14], 0x00);
    EXPECT_TRUE(set->present[0xFF]);
}

TEST(ConsoleFont, Psf1TableReordersIntoCodePage437) {
    std::vector<std::uint8_t> font = {0x36, 0x04, 0x02, 16};
    const auto glyphs = glyph_bytes(256, 16);
    font.insert(font.end(), glyphs.begin(), glyphs.end());
    // Glyph 0 holds U+2588 (CP437 DBh), glyph 1 'A' with a sequence after it,
    // all others nothing.
    auto unit = [&](std::uint16_t u) {
        font.push_back(static_cast<std::uint8_t>(u));
        font.push_back(static_cast<std::uint8_t>(u >> 8));
    };
    unit(0x2588);
    unit(0xFFFF);
    unit(0x0041);
    unit(0xFFFE);
    unit(0x0042);  // only in a sequence: not a plain B
    unit(0xFFFF);
    for (int g = 2; g < 256; ++g) {
        unit(0xFFFF);
    }
    const auto set = parse_psf(font);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->glyphs[0xDB][0], 1);
    EXPECT_EQ(set->glyphs['A'][0], 2);
    EXPECT_FALSE(set->present['B']);
}

TEST(ConsoleFont, Psf2WithUtf8Table) {
    std::vector<std::uint8_t> font;
    le32(font, 0x864AB572);
    le32(font, 0);
    le32(font, 32);   // header size
    le32(font, 1);    // has a table
    le32(font, 2);    // glyphs
    le32(font, 16);   // bytes a glyph
    le32(font, 16);   // height
    le32(font, 8);    // width
    const auto glyphs = glyph_bytes(2, 16);
    font.insert(font.end(), glyphs.begin(), glyphs.end());
    for (const int b : {0xE2, 0x96, 0x91, 0xFF, 0x61, 0xFF}) {  // U+2591 (B0h), 'a'
        font.push_back(static_cast<std::uint8_t>(b));
    }
    const auto set = parse_psf(font);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->glyphs[0xB0][15], 1);
    EXPECT_EQ(set->glyphs['a'][0], 2);
    EXPECT_FALSE(set->present['b']);
}

TEST(ConsoleFont, NotAFont) {
    const std::vector<std::uint8_t> junk(4096, 0x55);
    EXPECT_FALSE(parse_psf(junk).has_value());
    const std::vector<std::uint8_t> cut = {0x36, 0x04, 0x00, 16, 1, 2, 3};
    EXPECT_FALSE(parse_psf(cut).has_value());
}

TEST(ConsoleFont, TheInstalledFontIsThePcSet) {
    const auto found = find_console_font();
    ASSERT_TRUE(found.has_value()) << "no console font; scripts/install-deps.sh installs one";
    EXPECT_EQ(found->set.height, 16);
    // The full block is full, the space is empty, 'A' has ink.
    for (int line = 0; line < 16; ++line) {
        EXPECT_EQ(found->set.glyphs[0xDB][static_cast<std::size_t>(line)], 0xFF);
        EXPECT_EQ(found->set.glyphs[0x20][static_cast<std::size_t>(line)], 0x00);
    }
    int ink = 0;
    for (const auto row : found->set.glyphs['A']) {
        ink += row != 0;
    }
    EXPECT_GT(ink, 4);
}

}  // namespace
