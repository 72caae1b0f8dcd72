// Reading PSF console fonts into CP437 order.

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "platform/window/console_font.hpp"
#include "support/temp_dir.hpp"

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

// The font as console-data ships it, gzipped, made here: read back whole;
// the same bytes unpacked read the same; a missing file is no font.
TEST(ConsoleFont, AGzippedFontFileReadsAsTheFontItHolds) {
    std::vector<std::uint8_t> font = {0x36, 0x04, 0x00, 16};
    const auto glyphs = glyph_bytes(256, 16);
    font.insert(font.end(), glyphs.begin(), glyphs.end());
    test_support::TempDir dir;
    const auto packed = dir.path() / "small.psf.gz";
    gzFile out = gzopen(packed.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(gzwrite(out, font.data(), static_cast<unsigned>(font.size())), static_cast<int>(font.size()));
    ASSERT_EQ(gzclose(out), Z_OK);
    const auto plain = dir.path() / "small.psf";
    std::ofstream(plain, std::ios::binary).write(reinterpret_cast<const char*>(font.data()),
                                                 static_cast<std::streamsize>(font.size()));

    for (const auto& path : {packed, plain}) {
        const auto set = read_console_font(path);
        ASSERT_TRUE(set.has_value()) << path;
        EXPECT_EQ(set->height, 16);
        EXPECT_EQ(set->glyphs[0xDB][15], 0xDC) << path;
        EXPECT_EQ(set->glyphs['A'][0], 0x42) << path;
    }
    EXPECT_FALSE(read_console_font(dir.path() / "missing.psf.gz").has_value());
}

}  // namespace
