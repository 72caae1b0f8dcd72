// The status print: the first character always, then up to a NUL or a dot,
// each cell with attribute 07h, the print position moving two bytes a cell.

#include <gtest/gtest.h>

#include <array>

#include "display/status_print.hpp"
#include "display/text_page.hpp"
#include "shell/editor_fixture.hpp"

namespace {

using display::Message;
using shell_test::Machine;
using test_support::page_text;
using test_support::status_cells;

TEST(StatusPrint, StringsStopAtNulOrDotAfterTheFirstCharacter) {
    struct Case {
        const char* name;
        std::array<std::uint8_t, 8> text;  // what follows the end must never print
        std::string shown;
    };
    const Case cases[] = {
        {"empty string: one NUL cell", {0, 'X', 'Y', 0}, std::string(1, '\0')},
        {"leading dot prints, the next dot ends", {'.', 'A', 'B', '.', 'C', 0}, ".AB"},
        {"name with extension", {'A', 'L', 'P', 'H', 'A', '.', 'T', 0}, "ALPHA"},
    };
    for (const Case& c : cases) {
        Machine m;
        auto& e = m.editor;
        e.print_position = 100;
        display::status_print(e, c.text.data());
        EXPECT_EQ(e.print_position, 100 + 2 * c.shown.size()) << c.name;
        EXPECT_EQ(page_text(m.editor, 100, c.shown.size() + 1), c.shown + ' ') << c.name;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(display::page_byte(e, static_cast<std::uint16_t>(101 + 2 * i)), 0x07) << c.name;
        }
    }
}

TEST(StatusPrint, ShorterMessageLeavesTheEndOfTheEarlierOne) {
    Machine m;
    auto& e = m.editor;
    display::set_page_byte(e, 2381, 0x4E);  // a coloured panel cell under the message
    display::show_status(e, Message::modified);
    EXPECT_EQ(e.print_position, 2400);
    display::show_status(e, Message::return_ok);
    EXPECT_EQ(e.print_position, 2398);
    EXPECT_EQ(status_cells(m.editor), "RETURN OK!");
    for (std::uint16_t o = 2381; o < 2400; o += 2) {
        EXPECT_EQ(display::page_byte(e, o), 0x07) << o;
    }
}

TEST(StatusPrint, StopsAtTheEndOfThePage) {
    Machine m;
    auto& e = m.editor;
    const std::array<std::uint8_t, 6> text = {'A', 'B', 'C', 'D', 'E', 0};
    e.print_position = 2396;
    display::status_print(e, text.data());
    EXPECT_EQ(page_text(m.editor, 2396, 2), "AB");
    EXPECT_EQ(e.print_position, 2400);
    EXPECT_EQ(m.pc.stray_writes(), 0u);
}

}  // namespace
