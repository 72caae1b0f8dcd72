// The renderer on a bare machine: the built-in set, the CRT controller's
// rows and scan lines, the palettes, blinking, the pointer.

#include <gtest/gtest.h>

#include "platform/pc/pc.hpp"
#include "platform/window/palette.hpp"
#include "platform/window/renderer.hpp"
#include "window_support.hpp"

namespace {

using namespace window_test;
using namespace platform::window;
namespace pcns = platform::pc;

// Builds small text pages on a bare Pc and checks single cells of the rendered picture against
// expected glyph rows and colours. The adapter tests set a video mode, write character and
// attribute bytes into text memory, adjust CRTC registers through crtc, and then render, so a
// change made after a render shows only in the next one. The palette tests need no machine and
// call the attribute lookups directly. The port defaults to the colour adapter's 0x3D4; tests of
// monochrome cards must pass 0x3B4 and write their text at segment 0xB000.
void crtc(pcns::Pc& pc, std::uint8_t index, std::uint8_t value, std::uint16_t port = 0x3D4) {
    // The index written here selects the register that the next port's write reaches, so the two
    // writes must stay in this order.
    pc.out_byte(port, index);
    pc.out_byte(static_cast<std::uint16_t>(port + 1), value);
}

TEST(RenderAdapter, ABareModeSetShowsTheBuiltInSetInTwentyFiveRows) {
    const BuiltInGlyphs& font = built_in_set();
    pcns::Pc pc;
    pc.set_video_mode(1);
    pc.write_byte(0xB800, 2, 'A');  // next to the cursor
    pc.write_byte(0xB800, 3, 0x1E);
    // A row takes 80 bytes, 40 cells of two bytes, so this is row 24, column 39, the last cell of
    // the page. Its attribute 0x4A gives colour 0xA on colour 4, with the blink bit clear.
    pc.write_byte(0xB800, 24 * 80 + 78, 0xC9);
    pc.write_byte(0xB800, 24 * 80 + 79, 0x4A);
    const pcns::AdapterView view = pc.view();
    ASSERT_EQ(view.rows, 25);
    // The checks below take their cell height from the view, so either height passes, but any
    // other stops the test here.
    ASSERT_TRUE(view.scan_lines == 14 || view.scan_lines == 16);
    const Image image = render(pc, GlyphSource()).image;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 25 * view.scan_lines);
    // Forty columns over 640 pixels make cells 16 wide, so each of a glyph row's 8 bits covers two
    // pixels.
    EXPECT_TRUE(cell_shows(image, 1, 0, 16, view.scan_lines, font.glyphs['A'], cga_palette[0xE], cga_palette[1]));
    EXPECT_TRUE(cell_shows(image, 39, 24, 16, view.scan_lines, font.glyphs[0xC9], cga_palette[0xA], cga_palette[4]));
}

TEST(RenderAdapter, RowsAndScanLinesFollowTheCrtc) {
    const BuiltInGlyphs& font = built_in_set();
    struct Case {
        std::uint8_t max_scan_line;  // CRTC 09h
        int lines;
        int rows;  // whole rows in 400 lines
    };
    // Register 09h holds the lines of a row less one, and the rows are 400 divided by the lines,
    // rounded down: 0x0A means 11 lines, and 400 / 11 gives 36 rows with 4 lines left over.
    for (const Case c : {Case{0x0F, 16, 25}, Case{0x0D, 14, 28}, Case{0x0A, 11, 36}, Case{0x07, 8, 50}}) {
        // A new machine for each case keeps register and memory changes from reaching the next
        // one.
        pcns::Pc pc;
        pc.set_video_mode(1);
        crtc(pc, 0x09, c.max_scan_line);
        const pcns::AdapterView view = pc.view();
        EXPECT_EQ(view.scan_lines, c.lines);
        EXPECT_EQ(view.rows, c.rows);
        // The last whole row's first cell, whatever the memory holds there.
        const auto offset = static_cast<std::uint16_t>((c.rows - 1) * 80);
        pc.write_byte(0xB800, offset, 'R');
        pc.write_byte(0xB800, offset + 1, 0x07);
        const Image image = render(pc, GlyphSource()).image;
        // The height stays 400 even where whole rows do not fill it, as with 36 * 11 = 396.
        EXPECT_EQ(image.height, 400);
        // In 11-line rows the built-in set is the one made for them.
        const auto& glyph = c.lines == 11 ? eleven_line_glyph('R') : font.glyphs['R'];
        EXPECT_TRUE(cell_shows(image, 0, c.rows - 1, 16, c.lines, glyph, cga_palette[7], cga_palette[0]))
            << "09h = " << int(c.max_scan_line);
    }
}

TEST(RenderAdapter, TheStartAddressPicksTheFirstCellShown) {
    const BuiltInGlyphs& font = built_in_set();
    pcns::Pc pc;
    pc.set_video_mode(1);
    // Byte 240 is cell 120, because each cell takes two bytes.
    pc.write_byte(0xB800, 2 * 40 * 3, 'S');  // row 3
    pc.write_byte(0xB800, 2 * 40 * 3 + 1, 0x02);
    crtc(pc, 0x0C, 0);
    // The start address counts cells, not bytes: 120 here reaches the character written at byte
    // 240. Its high byte went to register 0Ch above.
    crtc(pc, 0x0D, 40 * 3);  // three rows further on
    crtc(pc, 0x0A, 0x20);   // cursor off
    const Image image = render(pc, GlyphSource()).image;
    EXPECT_TRUE(cell_shows(image, 0, 0, 16, 16, font.glyphs['S'], cga_palette[2], cga_palette[0]));
}

TEST(RenderAdapter, EightyColumnsAreEightPixelsACell) {
    const BuiltInGlyphs& font = built_in_set();
    pcns::Pc pc;
    pc.set_video_mode(3);
    // In 80 columns a row is 160 bytes, so byte 158 is the last cell of row 0, and 640 / 80 leaves
    // it 8 pixels.
    pc.write_byte(0xB800, 79 * 2, 'E');
    pc.write_byte(0xB800, 79 * 2 + 1, 0x0C);
    const Image image = render(pc, GlyphSource()).image;
    EXPECT_EQ(image.width, 640);
    EXPECT_TRUE(cell_shows(image, 79, 0, 8, pc.view().scan_lines, font.glyphs['E'], cga_palette[0xC], cga_palette[0]));
}

TEST(Palette, ColourAttributes) {
    struct Case {
        std::uint8_t attribute;
        bool blink_on;
        std::uint32_t fg;
        std::uint32_t bg;
    };
    // blink_on is the phase of the blink, not a switch for the feature. Bit 7 marks a blinking
    // cell and never brightens the background: 0x8A is green on black in the on phase and black on
    // black in the off phase. 0x4F has bit 7 clear and keeps its colours in the off phase.
    for (const Case c : {Case{0x01, true, 0x0000AA, 0x000000}, Case{0x1E, true, 0xFFFF55, 0x0000AA},
                         Case{0x70, true, 0x000000, 0xAAAAAA}, Case{0x4F, false, 0xFFFFFF, 0xAA0000},
                         Case{0x6C, true, 0xFF5555, 0xAA5500}, Case{0x8A, true, 0x55FF55, 0x000000},
                         Case{0x8A, false, 0x000000, 0x000000}, Case{0xF8, false, 0xAAAAAA, 0xAAAAAA}}) {
        const CellLook look = colour_look(c.attribute, c.blink_on);
        EXPECT_EQ(look.foreground, rgb_of(c.fg)) << std::hex << int(c.attribute);
        EXPECT_EQ(look.background, rgb_of(c.bg)) << std::hex << int(c.attribute);
        EXPECT_FALSE(look.underline);
    }
}

TEST(Palette, MonochromeAttributes) {
    struct Case {
        std::uint8_t attribute;
        std::uint32_t fg;
        std::uint32_t bg;
        bool underline;
    };
    // Monochrome attributes are not split into two colours. 0x01 and 0x09 underline, bit 3
    // brightens, 0x70 is inverse, and 0x00 and 0x08 show nothing. 0x1F still has a black
    // background, since its background bits alone do not make it inverse.
    for (const Case c : {Case{0x07, 0xAAAAAA, 0x000000, false}, Case{0x0F, 0xFFFFFF, 0x000000, false},
                         Case{0x01, 0xAAAAAA, 0x000000, true}, Case{0x09, 0xFFFFFF, 0x000000, true},
                         Case{0x70, 0x000000, 0xAAAAAA, false}, Case{0x00, 0x000000, 0x000000, false},
                         Case{0x08, 0x000000, 0x000000, false}, Case{0x1F, 0xFFFFFF, 0x000000, false}}) {
        const CellLook look = monochrome_look(c.attribute, true);
        EXPECT_EQ(look.foreground, rgb_of(c.fg)) << std::hex << int(c.attribute);
        EXPECT_EQ(look.background, rgb_of(c.bg)) << std::hex << int(c.attribute);
        EXPECT_EQ(look.underline, c.underline) << std::hex << int(c.attribute);
    }
}

TEST(RenderAdapter, MonochromeAdaptersUnderlineAndBlink) {
    const BuiltInGlyphs& font = built_in_set();
    pcns::Pc pc(pcns::mda_profile, false);
    pc.set_video_mode(7);
    pc.write_byte(0xB000, 0, 'U');
    pc.write_byte(0xB000, 1, 0x01);
    pc.write_byte(0xB000, 2, 'B');
    // 0x87 is the normal attribute 0x07 with the blink bit, so this cell must vanish in the off
    // phase.
    pc.write_byte(0xB000, 3, 0x87);
    crtc(pc, 0x0A, 0x20, 0x3B4);
    // Register 0Eh is the high byte of the cursor's cell, so 0x07 puts it at cell 0x700 (1792) or
    // later, clear of cells 0 and 1.
    crtc(pc, 0x0E, 0x07, 0x3B4);  // cursor far away
    const pcns::AdapterView view = pc.view();
    ASSERT_TRUE(view.monochrome);
    const GlyphSource glyphs{};
    const int lines = view.scan_lines;
    std::array<std::uint8_t, 32> underlined = font.glyphs['U'];
    // The underline fills the bottom scan line of the cell, whatever the row height is.
    underlined[static_cast<std::size_t>(lines - 1)] = 0xFF;
    const Image on = render(pc, glyphs, true).image;
    const Image off = render(pc, glyphs, false).image;
    EXPECT_TRUE(cell_shows(on, 0, 0, 8, lines, underlined, mono_normal, mono_black));
    EXPECT_TRUE(cell_shows(on, 1, 0, 8, lines, font.glyphs['B'], mono_normal, mono_black));
    // An empty glyph has no lit pixels, so the whole cell must be background.
    EXPECT_TRUE(cell_shows(off, 1, 0, 8, lines, {}, mono_normal, mono_black));
    EXPECT_TRUE(render(pc, glyphs).blinks);
}

TEST(RenderAdapter, HerculesDrawsFromItsRamFontWhenSwitchedOn) {
    const BuiltInGlyphs& font = built_in_set();
    pcns::Pc pc(pcns::hercules_profile, false);
    pc.set_video_mode(7);
    crtc(pc, 0x0A, 0x20, 0x3B4);
    crtc(pc, 0x0E, 0x07, 0x3B4);
    pc.write_byte(0xB000, 2, 'H');
    pc.write_byte(0xB000, 3, 0x07);
    std::array<std::uint8_t, 32> ram{};
    for (std::uint16_t line = 0; line < 16; ++line) {
        // The XOR gives every line a different byte (0x81, 0x80, 0x83 and so on), so a glyph read
        // from the wrong line would not match.
        ram[line] = static_cast<std::uint8_t>(0x81 ^ line);
        // The RAM font starts at offset 0x4000 with 16 bytes a character: 'H' is 0x48, so its rows
        // start at 0x4480.
        pc.write_byte(0xB000, static_cast<std::uint16_t>(0x4000 + 'H' * 16 + line), ram[line]);
    }
    const int lines = pc.view().scan_lines;
    // With the pattern already in memory the built-in glyph must still show, because register 14h
    // has not yet switched the RAM font on.
    EXPECT_TRUE(cell_shows(render(pc, GlyphSource()).image, 1, 0, 8, lines, font.glyphs['H'], mono_normal,
                           mono_black));
    crtc(pc, 0x14, 0x01, 0x3B4);  // the RAM font on
    ASSERT_TRUE(pc.view().ram_font);
    EXPECT_TRUE(cell_shows(render(pc, GlyphSource()).image, 1, 0, 8, lines, ram, mono_normal, mono_black));
}

TEST(RenderAdapter, ThePointerIsAnInvertedCellWhileTheDriverShowsIt) {
    const BuiltInGlyphs& font = built_in_set();
    pcns::Pc pc;
    pc.set_video_mode(1);
    pc.write_byte(0xB800, (2 * 40 + 5) * 2, 'P');
    pc.write_byte(0xB800, (2 * 40 + 5) * 2 + 1, 0x07);
    crtc(pc, 0x0A, 0x20);
    pc.reset_mouse();
    // The driver counts 16 units a column and 8 a row, even though rows here are 16 lines high:
    // (87, 19) falls in column 5, row 2.
    pc.mouse().move_to(5 * 16 + 7, 2 * 8 + 3);
    const GlyphSource glyphs{};
    EXPECT_TRUE(cell_shows(render(pc, glyphs).image, 5, 2, 16, 16, font.glyphs['P'], cga_palette[7], cga_palette[0]));
    pc.show_mouse_pointer();
    // Inverting takes each colour byte from 0xFF: 0xAA becomes 0x55, and black becomes white.
    EXPECT_TRUE(cell_shows(render(pc, glyphs).image, 5, 2, 16, 16, font.glyphs['P'], rgb_of(0x555555),
                           rgb_of(0xFFFFFF)));
    pc.hide_mouse_pointer();
    EXPECT_TRUE(cell_shows(render(pc, glyphs).image, 5, 2, 16, 16, font.glyphs['P'], cga_palette[7], cga_palette[0]));
}

TEST(RenderAdapter, TheBlocksCellsAreInvertedAndNoOthers) {
    const BuiltInGlyphs& font = built_in_set();
    pcns::Pc pc;
    pc.set_video_mode(1);
    crtc(pc, 0x0A, 0x20);  // no cursor
    // Columns 4 and 7 hold the same text as the block's cells, so only the block can make them
    // look different.
    for (const int column : {4, 5, 6, 7}) {
        pc.write_byte(0xB800, static_cast<std::uint16_t>((2 * 40 + column) * 2), 'B');
        pc.write_byte(0xB800, static_cast<std::uint16_t>((2 * 40 + column) * 2 + 1), 0x07);
    }
    // The area is left, top, right, bottom with both ends included: columns 5 to 6, rows 1 to 2.
    const Image image =
        render(pc, GlyphSource(), true, {.cursor = true, .pointer = true, .block = platform::GridArea{5, 1, 6, 2}})
            .image;
    for (const int column : {5, 6}) {
        EXPECT_TRUE(cell_shows(image, column, 2, 16, 16, font.glyphs['B'], rgb_of(0x555555), rgb_of(0xFFFFFF)))
            << column;
    }
    for (const int column : {4, 7}) {
        EXPECT_TRUE(cell_shows(image, column, 2, 16, 16, font.glyphs['B'], cga_palette[7], cga_palette[0])) << column;
    }
}

TEST(RenderAdapter, UserGlyphsReplaceOnlyTheGlyphsTheyLoad) {
    const BuiltInGlyphs& font = built_in_set();
    pcns::Pc pc;
    pc.set_video_mode(1);
    crtc(pc, 0x0A, 0x20);
    // Every row is 0x18, the two middle pixels of eight, so the shape is a plain vertical bar.
    std::vector<std::uint8_t> arrow(16, 0x18);
    pc.load_user_font(arrow, 1, 'X', 16, 0);
    for (int i = 0; i < 2; ++i) {
        pc.write_byte(0xB800, static_cast<std::uint16_t>(2 * i), i == 0 ? 'X' : 'Y');
        pc.write_byte(0xB800, static_cast<std::uint16_t>(2 * i + 1), 0x07);
    }
    std::array<std::uint8_t, 32> loaded{};
    std::fill_n(loaded.begin(), 16, 0x18);
    const Image image = render(pc, GlyphSource()).image;
    EXPECT_TRUE(cell_shows(image, 0, 0, 16, 16, loaded, cga_palette[7], cga_palette[0]));
    EXPECT_TRUE(cell_shows(image, 1, 0, 16, 16, font.glyphs['Y'], cga_palette[7], cga_palette[0]));
    pc.set_video_mode(1);  // the mode set brings the built-in set back
    // Only the character is written again; the expected colours rely on the mode set leaving
    // attribute 0x07 in the cell.
    pc.write_byte(0xB800, 0, 'X');
    crtc(pc, 0x0A, 0x20);
    EXPECT_TRUE(cell_shows(render(pc, GlyphSource()).image, 0, 0, 16, 16, font.glyphs['X'], cga_palette[7],
                           cga_palette[0]));
}

}  // namespace
