// The guide on a terminal: where it stands for the terminal's size, and the
// bytes of a change, which are the characters that changed and no more.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/guide_painter.hpp"

namespace {

using platform::GuideLine;
using platform::terminal::GuideArea;
using platform::terminal::GuidePainter;
using platform::terminal::TerminalSize;

TEST(GuideArea, BesideFrom72ColumnsBelowWhenTallElseNone) {
    struct Case {
        int columns, rows;
        GuideArea want;
    };
    for (const Case c : {Case{100, 30, {0, 41, 58, 30}}, Case{72, 30, {0, 41, 30, 30}},
                         Case{200, 50, {0, 41, 60, 50}}, Case{71, 30, {}}, Case{40, 35, {31, 0, 39, 4}},
                         Case{60, 34, {}}, Case{40, 30, {}}, Case{0, 0, {}}}) {
        EXPECT_EQ(platform::terminal::guide_area(TerminalSize{c.columns, c.rows}), c.want)
            << c.columns << "x" << c.rows;
    }
}

class Painter : public testing::Test {
protected:
    const GuideArea area{0, 41, 20, 3};
    GuidePainter painter;
};

TEST_F(Painter, FirstWritesEveryLineThenOnlyWhatChanged) {
    const std::vector<GuideLine> lines = {{"GUIDE", true}, {"Cursor: grid 1,2", false}};
    EXPECT_EQ(painter.paint(lines, area), "\x1b[1;42H\x1b[;1mGUIDE\n\x1b[5D\x1b[mCursor: grid 1,2");
    EXPECT_EQ(painter.paint(lines, area), "");

    const std::vector<GuideLine> moved = {{"GUIDE", true}, {"Cursor: grid 1,3", false}};
    EXPECT_EQ(painter.paint(moved, area), "\x1b[2;57H\x1b[m3");

    // A shorter line: the rest of the old one is blanked, no further.
    const std::vector<GuideLine> shorter = {{"GUIDE", true}, {"Cursor: legend", false}};
    EXPECT_EQ(painter.paint(shorter, area), "\x1b[2;50H\x1b[mlegend  ");

    // A line that becomes a heading is written again whole.
    const std::vector<GuideLine> heading = {{"GUIDE", true}, {"Cursor: legend", true}};
    EXPECT_EQ(painter.paint(heading, area), "\x1b[2;42H\x1b[;1mCursor: legend");
}

TEST_F(Painter, LinesPastTheAreaAreLeftOutAndAGoneAreaIsBlanked) {
    const std::vector<GuideLine> lines = {{"one", false}, {"two", false}, {"three", false}, {"four", false}};
    EXPECT_EQ(painter.paint(lines, area), "\x1b[1;42H\x1b[mone\n\b\b\btwo\n\b\b\bthree");
    EXPECT_EQ(painter.paint(lines, GuideArea{}), "\x1b[1;42H\x1b[m   \n\b\b\b   \n\b\b\b     ");
    EXPECT_EQ(painter.paint(lines, GuideArea{}), "");

    // Cleared with the terminal: everything is written again.
    painter.paint(lines, area);
    painter.invalidate();
    EXPECT_EQ(painter.paint(lines, area), "\x1b[1;42H\x1b[mone\n\b\b\btwo\n\b\b\bthree");
}

TEST_F(Painter, CodePageCharactersReachTheTerminalAsUnicode) {
    // 82h is é in code page 437.
    EXPECT_EQ(painter.paint({{"caf\x82", false}}, area), "\x1b[1;42H\x1b[mcaf\xC3\xA9");
}

}  // namespace
