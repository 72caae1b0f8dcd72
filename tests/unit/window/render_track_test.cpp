// The editor's screen of a loaded track, rendered with its font file.

#include <gtest/gtest.h>

#include "platform/window/palette.hpp"
#include "platform/window/renderer.hpp"
#include "shell/main_loop.hpp"
#include "support/editor_machine.hpp"
#include "window_support.hpp"

namespace {

using namespace window_test;
using platform::window::cga_palette;
namespace pcns = platform::pc;

// Starts the editor on a VGA machine with a track and a font file, renders the page once in SetUp,
// and lets the tests compare cells of that image with text memory. The character and attribute
// readers look at memory as it is now, while the image is a snapshot, so a test that writes to the
// page must render again before it compares.
class RenderTrack : public testing::Test, protected test_support::EditorMachine {
protected:
    void SetUp() override {
        write_file(dir.path() / "sample.trk", sample_track());
        write_file(dir.path() / "zarvel.evf", font_file_bytes(font));
        const char* arguments[] = {"SAMPLE"};
        shell::start_up(editor, arguments);
        image = platform::window::render(pc, glyphs).image;
    }

    std::uint8_t char_at(int column, int row) const {
        // Forty cells of two bytes make 80 bytes a row: cell (33, 7) is at 560 + 66 = 626, with
        // its attribute one byte later.
        return pc.memory().byte(pcns::colour_text + static_cast<std::uint32_t>(row * 80 + column * 2));
    }
    std::uint8_t attribute_at(int column, int row) const {
        return pc.memory().byte(pcns::colour_text + static_cast<std::uint32_t>(row * 80 + column * 2 + 1));
    }
    // shown is the number of scan lines to compare, fewer than 11 for a row cut off by the bottom
    // of the picture.
    testing::AssertionResult shows_page_cell(int column, int row, int shown = 11) const {
        const std::uint8_t a = attribute_at(column, row);
        // The background takes bits 4 to 6 only, since bit 7 is the blink bit: 0x1E gives colour
        // 0xE on colour 1.
        return cell_shows(image, column, row, 16, 11, font.glyphs[char_at(column, row)], cga_palette[a & 0x0F],
                          cga_palette[(a >> 4) & 0x07], shown);
    }

    RenderTrack() : EditorMachine(pcns::vga_profile, false) {}

    const BuiltInGlyphs& font = built_in_set();
    // The font file loads every glyph: every glyph shown must be its own.
    platform::window::GlyphSource glyphs{};
    Image image;
};

TEST_F(RenderTrack, TheEditorsSetUpShowsThirtyOneRowsOfElevenLinesAndAPart) {
    const pcns::AdapterView view = pc.view();
    EXPECT_EQ(view.scan_lines, 11);
    EXPECT_EQ(view.columns, 40);
    // 350 / 11 gives 31 whole rows, 341 lines, and the 9 lines left show part of one more.
    EXPECT_EQ(view.rows, 31);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 350);
    for (int c = 0; c < 256; ++c) {
        ASSERT_TRUE(pc.font().user[static_cast<std::size_t>(c)]) << "glyph " << c << " not from the font file";
    }
}

TEST_F(RenderTrack, TheTerrainPaletteShowsTheFontFilesBlockInBlue) {
    // Checking memory first separates a change in the editor's page from a fault in the drawing.
    ASSERT_EQ(char_at(33, 7), 0xDB);
    ASSERT_EQ(attribute_at(33, 7), 0x01);
    EXPECT_TRUE(cell_shows(image, 33, 7, 16, 11, font.glyphs[0xDB], platform::window::rgb_of(0x0000AA),
                           platform::window::rgb_of(0x000000)));
}

TEST_F(RenderTrack, CellsShowTheirGlyphRowsInTheirColours) {
    struct Cell {
        int column;
        int row;
    };
    // Grid cells with pieces and bare ones, the panel, the name and the status.
    for (const Cell cell : {Cell{2, 27}, Cell{3, 27}, Cell{4, 27}, Cell{1, 0}, Cell{29, 29}, Cell{31, 0},
                            Cell{35, 12}, Cell{32, 29}}) {
        EXPECT_TRUE(shows_page_cell(cell.column, cell.row)) << cell.column << "," << cell.row;
    }
    EXPECT_NE(char_at(2, 27), char_at(0, 27)) << "the piece is drawn on the grid";
    EXPECT_EQ(char_at(32, 0), 'S');
}

TEST_F(RenderTrack, TheHardwareCursorCoversItsScanLinesInTheCellsForeground) {
    const pcns::AdapterView view = pc.view();
    ASSERT_TRUE(view.cursor_enabled);
    // An empty range would leave the expected glyph without a cursor, so the test stops here if
    // there is none.
    ASSERT_LE(view.cursor_start, view.cursor_end);
    const int column = view.cursor_cell % 40;
    const int row = view.cursor_cell / 40;
    const std::uint8_t a = attribute_at(column, row);
    std::array<std::uint8_t, 32> glyph = font.glyphs[char_at(column, row)];
    for (int line = view.cursor_start; line <= std::min(10, int{view.cursor_end}); ++line) {
        glyph[static_cast<std::size_t>(line)] = 0xFF;
    }
    EXPECT_TRUE(cell_shows(image, column, row, 16, 11, glyph, cga_palette[a & 0x0F], cga_palette[(a >> 4) & 7]));
}

TEST_F(RenderTrack, RowsPastThePageShowTheMemoryBehindItAndTheLastOnlyInPart) {
    // Row 30 is the first past the 2400-byte page; row 31 has 350 - 341 = 9 lines.
    pc.write_byte(0xB800, 30 * 80 + 4, 'Q');
    pc.write_byte(0xB800, 30 * 80 + 5, 0x1E);
    pc.write_byte(0xB800, 31 * 80 + 6, 'Z');
    pc.write_byte(0xB800, 31 * 80 + 7, 0x4F);
    // The image from SetUp was made before these writes, so it must be drawn again.
    image = platform::window::render(pc, glyphs).image;
    EXPECT_TRUE(shows_page_cell(2, 30));
    EXPECT_TRUE(shows_page_cell(3, 31, 9));
    EXPECT_EQ(font.glyphs['Z'][0] == 0, true) << "the test wants a glyph whose top line is blank";
}

}  // namespace
