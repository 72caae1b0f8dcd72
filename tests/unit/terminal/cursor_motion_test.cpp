// The cursor's moves in the fewest bytes: a relative move only where it is
// shorter than CUP, and CUP from a place that is not known.

#include "platform/terminal/cursor_motion.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::terminal::CellPosition;
using platform::terminal::move_cursor;

TEST(CursorMotion, TheShortestOfAbsoluteAndRelative) {
    struct Case {
        CellPosition from, to;
        std::string bytes;
    };
    const Case cases[] = {
        {{5, 10}, {5, 10}, ""},
        {{5, 10}, {5, 9}, "\b"},               // Left: BS
        {{5, 10}, {5, 7}, "\b\b\b"},           // three BS against CUB's four bytes
        {{5, 10}, {5, 5}, "\x1b[5D"},
        {{5, 10}, {5, 0}, "\r"},
        {{5, 30}, {5, 1}, "\r\x1b[C"},         // from the line's start, shorter than CUB 29
        {{5, 10}, {5, 11}, "\x1b[C"},           // Right: CUF
        {{5, 10}, {5, 25}, "\x1b[15C"},
        {{5, 10}, {6, 10}, "\n"},              // Down: LF, the column kept
        {{5, 10}, {9, 10}, "\n\n\n\n"},
        {{5, 10}, {15, 10}, "\x1b[10B"},
        {{5, 10}, {4, 10}, "\x1bM"},           // Up: RI
        {{5, 10}, {1, 10}, "\x1b[4A"},
        {{5, 10}, {6, 0}, "\n\r"},
        {{0, 39}, {1, 0}, "\n\r"},
        {{0, 45}, {1, 41}, "\n\b\b\b\b"},      // the guide's next line
        {{2, 7}, {28, 33}, "\x1b[29;34H"},     // far both ways: CUP
        {{5, 10}, {6, 30}, "\n\x1b[20C"},
    };
    for (const Case& c : cases) {
        std::string out;
        move_cursor(out, true, c.from, c.to);
        EXPECT_EQ(out, c.bytes) << c.from.row << "," << c.from.column << " to " << c.to.row << "," << c.to.column;
        // Never longer than CUP, which is what an unknown place gets.
        std::string absolute;
        move_cursor(absolute, false, c.from, c.to);
        EXPECT_EQ(absolute, "\x1b[" + std::to_string(c.to.row + 1) + ";" + std::to_string(c.to.column + 1) + "H");
        EXPECT_LE(out.size(), absolute.size());
    }
}

}  // namespace
