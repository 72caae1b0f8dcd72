// The painter against the emulated PC's own video memory: what it writes is
// checked as bytes, since those bytes are all the terminal ever sees.

#include <gtest/gtest.h>

#include <string>

#include "platform/pc/pc.hpp"
#include "platform/terminal/page_frame.hpp"
#include "platform/terminal/screen_painter.hpp"

namespace {

using namespace platform::terminal;

PageFrame blank_frame() {
    PageFrame frame;
    for (Cell& cell : frame.cells) {
        cell = {0x20, 0x07};
    }
    return frame;
}

// Between a cell of 07h and the cursor on one only reverse video differs.
const std::string to_cursor = "\x1b[7m";
const std::string from_cursor = "\x1b[27m";

TEST(ScreenPainter, OnlyChangedCellsAreWrittenAgain) {
    ScreenPainter painter(ColourDepth::truecolor, true);
    PageFrame frame = blank_frame();
    const std::string first = painter.paint(frame);
    EXPECT_NE(first.find("\x1b[0;38;2;170;170;170;48;2;0;0;0m"), std::string::npos);
    EXPECT_EQ(painter.paint(frame), "");

    frame.cells[5] = {0xDB, 0x01};
    frame.cells[6] = {0xB3, 0x01};
    // Two neighbours: one move, one colour change (the ink alone), two glyphs.
    EXPECT_EQ(painter.paint(frame), "\x1b[1;6H\x1b[38;2;0;0;170m\xe2\x96\x88\xe2\x94\x82");

    // The cursor's cell drawn in its colours swapped: the block cursor itself,
    // so the terminal's own stays hidden; an underline shows on top of it.
    frame.cursor_visible = true;
    frame.cursor_row = 2;
    frame.cursor_column = 3;
    frame.cursor_shape = CursorShape::block;
    EXPECT_EQ(painter.paint(frame), "\x1b[3;4H\x1b[7;38;2;170;170;170m \b");
    frame.cursor_shape = CursorShape::underline;
    EXPECT_EQ(painter.paint(frame), "\x1b[4 q\x1b[?25h");
    // It moves: the cell it left as it is, the new one drawn so.
    frame.cursor_column = 4;
    EXPECT_EQ(painter.paint(frame), from_cursor + " " + to_cursor + " \b");
    frame.cursor_visible = false;
    EXPECT_EQ(painter.paint(frame), from_cursor + " \x1b[?25l");

    // After an invalidate the terminal is taken as unknown: all of it again.
    painter.invalidate();
    ScreenPainter fresh(ColourDepth::truecolor, true);
    EXPECT_EQ(painter.paint(frame), fresh.paint(frame));
}

TEST(ScreenPainter, TheBlocksCellsAloneAreWrittenAgainInReverseVideo) {
    ScreenPainter painter(ColourDepth::truecolor, true);
    PageFrame frame = blank_frame();
    painter.paint(frame);
    mark_block(frame, platform::GridArea{1, 0, 2, 0});
    EXPECT_TRUE(frame.at(0, 1).marked && frame.at(0, 2).marked);
    EXPECT_FALSE(frame.at(0, 0).marked || frame.at(0, 3).marked || frame.at(1, 1).marked);
    EXPECT_EQ(painter.paint(frame), "\x1b[1;2H\x1b[7m  ");
    // Dropped: the two cells again, as the page has them (two backspaces
    // take the terminal's cursor back to the first).
    mark_block(frame, std::nullopt);
    EXPECT_EQ(painter.paint(frame), "\b\b\x1b[27m  ");
}

TEST(ScreenPainter, ACharacterTypedWhereTheCursorStandsWritesItAndTheCursorsNextCell) {
    // The name field: the cursor on the cell, a letter typed, the cursor one
    // on: the letter where the terminal's cursor stands, then the next cell.
    ScreenPainter painter(ColourDepth::truecolor, true);
    PageFrame frame = blank_frame();
    frame.cursor_visible = true;
    frame.cursor_row = 0;
    frame.cursor_column = 32;
    (void)painter.paint(frame);

    frame.cells[32] = {'R', 0x07};
    frame.cursor_column = 33;
    EXPECT_EQ(painter.paint(frame), "R" + to_cursor + " \b");

    // Past the last column the terminal may wait to wrap: the cursor is placed again.
    frame.cursor_column = 39;
    (void)painter.paint(frame);
    frame.cells[39] = {'Z', 0x07};
    frame.cursor_row = 1;
    frame.cursor_column = 0;
    EXPECT_EQ(painter.paint(frame), from_cursor + "Z\x1b[2;1H" + to_cursor + " \b");
}

TEST(ScreenPainter, NoPageByteReachesTheTerminalAsItself) {
    ScreenPainter painter(ColourDepth::sixteen, false);
    PageFrame frame = blank_frame();
    for (int i = 0; i < 256; ++i) {
        frame.cells[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 0x07};
    }
    const std::string out = painter.paint(frame);
    // Every ESC is one the painter made (a CSI); no other control byte at all.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c == 0x1B) {
            ASSERT_LT(i + 1, out.size());
            EXPECT_EQ(out[i + 1], '[') << i;
        } else {
            EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << static_cast<int>(c) << " at " << i;
        }
    }
    EXPECT_NE(out.find("\xe2\x86\x90"), std::string::npos);  // 1Bh as its glyph
}

TEST(PageFrame, ReadFromWhereTheAdapterShowsIt) {
    platform::pc::Pc pc(platform::pc::vga_profile, false);
    pc.set_video_mode(0x01);  // 40 by 25 colour text
    pc.write_byte(0xB800, 0, 'A');
    pc.write_byte(0xB800, 1, 0x1E);
    pc.write_byte(0xB800, 80 * 24 + 2, 'Z');
    PageFrame frame = capture_frame(pc);
    EXPECT_EQ(frame.at(0, 0), (Cell{'A', 0x1E}));
    EXPECT_EQ(frame.at(24, 1).character, 'Z');
    EXPECT_EQ(frame.at(25, 0), Cell{});  // beyond the adapter's 25 rows: blank
    EXPECT_FALSE(frame.monochrome);

    // A new start address moves what is shown.
    pc.out_word(0x3D4, 0x000C);
    pc.out_word(0x3D4, 0x280D);  // start at cell 40: row 1 comes first
    pc.write_byte(0xB800, 80, 'B');
    frame = capture_frame(pc);
    EXPECT_EQ(frame.at(0, 0).character, 'B');
}

}  // namespace
