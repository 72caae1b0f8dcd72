// Drawing one cell over an attribute already on the page: which cells write
// their attribute and which keep the page's. A full redraw after a mode set
// finds 07h everywhere, so only here does the kept attribute show.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "display/text_page.hpp"
#include "support/editor_machine.hpp"
#include "track/draw.hpp"
#include "track/track_image.hpp"

namespace {

struct CellCase {
    const char* what;
    std::uint8_t column, row;
    std::uint8_t element, terrain;  // grid cells only
    std::uint8_t before;            // the attribute on the page before drawing
    std::uint8_t character, attribute;
    friend void PrintTo(const CellCase& c, std::ostream* os) { *os << c.what; }
};

class DrawCell : public testing::TestWithParam<CellCase>, protected test_support::EditorMachine {
protected:
    core::Editor& e = editor;
};

TEST_P(DrawCell, WritesItsCharacterAndOnlyTheAttributeItOwns) {
    const CellCase& c = GetParam();
    e.display.display_type = 9;
    const std::uint16_t at = display::cell_offset(c.column, c.row);
    const auto next = static_cast<std::uint16_t>(at + 2);
    const std::uint8_t next_before = display::page_byte(e, next);
    display::set_page_byte(e, at, 'x');
    display::set_page_byte(e, static_cast<std::uint16_t>(at + 1), c.before);
    if (c.column < 30) {
        track::set_element(e.track, c.column, c.row, c.element);
        track::set_terrain(e.track, c.column, c.row, c.terrain);
    }

    track::draw_cell(e, c.column, c.row);

    EXPECT_EQ(display::page_byte(e, at), c.character);
    EXPECT_EQ(display::page_byte(e, static_cast<std::uint16_t>(at + 1)), c.attribute);
    // Nothing but that cell: its neighbours keep what they held.
    EXPECT_EQ(display::page_byte(e, next), next_before);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DrawCell,
    testing::Values(
        // Panel text is the byte itself over the page's attribute.
        CellCase{"legend_letter", 30, 2, 0, 0, 0x5A, 'L', 0x5A},
        CellCase{"legend_nul", 39, 2, 0, 0, 0x5A, 0x00, 0x5A},
        CellCase{"scenery_field_nul_over_black", 32, 1, 0, 0, 0x00, 0x00, 0x07},
        // Palettes and status cells through the glyph table.
        CellCase{"terrain_palette_3", 31, 7, 0, 0, 0x5A, 0x08, 0x10},
        CellCase{"terrain_palette_0", 30, 7, 0, 0, 0x5A, 0xFA, 0x07},
        CellCase{"terrain_palette_1", 33, 7, 0, 0, 0x5A, 0xDB, 0x01},
        CellCase{"element_palette_255_keeps", 37, 22, 0, 0, 0x5A, 0xB2, 0x5A},
        CellCase{"element_palette_254_over_black", 36, 23, 0, 0, 0x00, 0xB1, 0x07},
        CellCase{"element_palette_0_col30_row9", 30, 9, 0, 0, 0x5A, 0x00, 0x07},
        CellCase{"element_palette_0_row28", 35, 28, 0, 0, 0x5A, 0x00, 0x07},
        CellCase{"element_palette_0_row22", 39, 22, 0, 0, 0x5A, 0x00, 0x07},
        CellCase{"status_cell_179", 38, 29, 0, 0, 0x5A, 0x19, 0x07},
        CellCase{"status_cell_0", 30, 29, 0, 0, 0x5A, 0x00, 0x07},
        // Terrain bytes 69..73 fall on codes 251..255: the character only.
        CellCase{"terrain_69_keeps", 5, 5, 0, 69, 0x5A, 0xAE, 0x5A},
        CellCase{"terrain_71_keeps", 5, 5, 0, 71, 0x1E, 0xB0, 0x1E},
        CellCase{"terrain_73_keeps", 5, 5, 0, 73, 0x5A, 0xB2, 0x5A},
        CellCase{"terrain_70_over_black", 5, 5, 0, 70, 0x00, 0xAF, 0x07},
        // With no terrain attribute the element layer works on the page's.
        CellCase{"element_6_over_terrain_69", 5, 5, 6, 69, 0x5A, 0xDA, 0xFF},
        CellCase{"element_6_over_terrain_72_black", 5, 5, 6, 72, 0x00, 0xDA, 0x07},
        CellCase{"element_253_over_terrain_70", 5, 5, 253, 70, 0x5A, 0xB0, 0x5A},
        // Unknown codes: a question mark on red, then the usual layers.
        CellCase{"element_201_over_terrain_0", 5, 5, 201, 0, 0x5A, 0x3F, 0x4F},
        CellCase{"element_250_over_terrain_1", 5, 5, 250, 1, 0x5A, 0x3F, 0x5F},
        CellCase{"terrain_19", 5, 5, 0, 19, 0x5A, 0x3F, 0x4F},
        CellCase{"terrain_68", 29, 29, 0, 68, 0x5A, 0x3F, 0x4F},
        // Terrain bytes from 74 wrap onto the element entries.
        CellCase{"terrain_74_is_code_0", 0, 0, 0, 74, 0x5A, 0x00, 0x07},
        CellCase{"terrain_75_is_code_1", 0, 0, 0, 75, 0x5A, 0x18, 0x07}),
    [](const testing::TestParamInfo<CellCase>& param_info) { return std::string(param_info.param.what); });

// The full redraw takes the scenery field from the scenery byte, also for a
// byte no scenery has, and leaves the cursor where it was.
TEST(FullRedraw, SceneryFieldFollowsTheByteAndTheCursorStays) {
    test_support::EditorMachine machine;
    core::Editor& e = machine.editor;
    e.cursor = {.offset = 1234, .step = 82, .column = 17, .row = 15};

    const struct {
        std::uint8_t scenery;
        const char* field;
    } cases[] = {{1, "TROPICAL"}, {4, "COUNTRY\0"}, {5, "????????"}, {255, "????????"}, {0, "DESERT\0\0"}};
    for (const auto& c : cases) {
        track::set_scenery(e.track, c.scenery);
        track::full_redraw(e);
        for (std::uint8_t i = 0; i < 8; ++i) {
            EXPECT_EQ(display::page_byte(e, display::cell_offset(static_cast<std::uint8_t>(32 + i), 1)),
                      static_cast<std::uint8_t>(c.field[i]))
                << "scenery " << int{c.scenery} << " cell " << int{i};
            EXPECT_EQ(e.panel[1][2 + i], static_cast<std::uint8_t>(c.field[i]));
        }
        EXPECT_EQ(track::scenery(e.track), c.scenery);
    }
    EXPECT_EQ(e.cursor.offset, 1234);
    EXPECT_EQ(e.cursor.column, 17);
    EXPECT_EQ(e.cursor.row, 15);
}

}  // namespace
