// The cursor update: the step added with one wrap-around correction, the
// column and row derived, and the hardware cursor's three CRTC writes.

#include <gtest/gtest.h>

#include "shell/cursor.hpp"
#include "shell/editor_fixture.hpp"

namespace {

using namespace shell_test;

// The page is 30 rows of 40 cells, two bytes a cell: 80 bytes a row and 2400 in all. Offsets and
// steps are in bytes, so one cell is 2 and one row 80.
TEST(CursorUpdate, StepsWrapAroundThePage) {
    struct Case {
        const char* name;
        std::int16_t offset;
        std::int16_t step;
        std::int16_t moved_to;
        std::uint8_t row;
        std::uint8_t column;
    };
    // Up from row 0: 10 - 80 = -70, plus 2400 is 2330, which is row 29 (2330 / 80) with 10 bytes
    // left over, column 5. Each step here is shorter than a page, so one correction is enough.
    const Case cases[] = {
        {"Right from the last cell", 2398, +2, 0, 0, 0},
        {"Left from the first cell", 0, -2, 2398, 29, 39},
        {"Right from column 39 of row 4", 398, +2, 400, 5, 0},
        {"Up from row 0", 10, -80, 2330, 29, 5},
        {"Down from row 29", 2330, +80, 10, 0, 5},
        {"Home from the first cell", 0, -82, 2318, 28, 39},
        {"PgUp in column 39 stays in its row", 878, -78, 800, 10, 0},
        {"End in column 0 stays in its row", 800, +78, 878, 10, 39},
        {"PgDn from the last cell", 2398, +82, 80, 1, 0},
        {"step 0", 1234, 0, 1234, 15, 17},
    };
    for (const Case& c : cases) {
        Machine m;
        m.editor.cursor.offset = c.offset;
        m.editor.cursor.step = c.step;
        shell::update_cursor(m.editor);
        EXPECT_EQ(m.editor.cursor.offset, c.moved_to) << c.name;
        EXPECT_EQ(m.editor.cursor.row, c.row) << c.name;
        EXPECT_EQ(m.editor.cursor.column, c.column) << c.name;
        // The update leaves the step as it was; a caller that wants the cursor to stay put next
        // time has to set it to 0 itself.
        EXPECT_EQ(m.editor.cursor.step, c.step) << c.name;
    }
}

TEST(CursorUpdate, WritesLocationLowThenHighThenStart) {
    Machine m;
    m.editor.cursor.offset = 2398;  // cell 1199 = 04AFh
    m.editor.flags = core::editor_flags::mouse_active;
    m.editor.display.display_type = 9;
    // Enabled only after the machine is set up, so that the list holds the update's own six
    // writes.
    m.pc.log().enabled = true;
    shell::update_cursor(m.editor);  // step 0: the registers are written all the same
    EXPECT_EQ(m.port_writes(), (std::vector<std::string>{"out 3D4 0F", "out 3D5 AF", "out 3D4 0E",
                                                         "out 3D5 04", "out 3D4 0A", "out 3D5 05"}));
    EXPECT_EQ(m.editor.cursor.offset, 2398);
}

TEST(CursorUpdate, PortComesFromTheBiosDataAreaEachTime) {
    Machine m(platform::pc::mda_profile);
    m.editor.cursor.step = 2;
    m.pc.log().enabled = true;
    shell::update_cursor(m.editor);
    EXPECT_EQ(m.port_writes(), (std::vector<std::string>{"out 3B4 0F", "out 3B5 01", "out 3B4 0E",
                                                         "out 3B5 00", "out 3B4 0A", "out 3B5 01"}));
    // Only the low byte of the port word changes, turning 3B4h into 3D4h. The next update must
    // follow it, so a port remembered from the first one would fail.
    m.pc.write_byte(0x40, 0x63, 0xD4);
    m.pc.log().clear();
    shell::update_cursor(m.editor);
    EXPECT_EQ(m.port_writes().front(), "out 3D4 0F");
}

TEST(CursorUpdate, StartLineByMouseAndDisplayType) {
    struct Case {
        std::uint8_t flags;
        std::uint8_t display_type;
        std::uint8_t start;
    };
    // With flag 01h set the start line is 2 for type 1 and 5 for types 5 and 9. Without it type 0
    // gives 1 and the others 0; the 0Ch row shows that those two bits do not count.
    const Case cases[] = {
        {0x01, 1, 2}, {0x01, 9, 5}, {0x01, 5, 5}, {0x00, 0, 1}, {0x0C, 0, 1}, {0x00, 1, 0}, {0x00, 9, 0},
    };
    for (const Case& c : cases) {
        Machine m;
        m.editor.flags = c.flags;
        m.editor.display.display_type = c.display_type;
        shell::update_cursor(m.editor);
        EXPECT_EQ(m.pc.crtc().registers[0x0A], c.start)
            << "flags " << int(c.flags) << " DisplayType " << int(c.display_type);
    }
}

}  // namespace
