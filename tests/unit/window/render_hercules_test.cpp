// The editor on a Hercules card: its font file in the RAM font, monochrome
// attributes.

#include <gtest/gtest.h>

#include "platform/window/palette.hpp"
#include "platform/window/renderer.hpp"
#include "shell/main_loop.hpp"
#include "support/editor_machine.hpp"
#include "window_support.hpp"

namespace {

using namespace window_test;
namespace pcns = platform::pc;
namespace win = platform::window;

// Starts the editor on a Hercules card with a track and a font file, then checks the rendered page
// against the card's own text memory. Each cell's character picks the expected glyph from the
// font, and its attribute picks the colours and underline. The cursor's cell is left out, as its
// glyph is partly covered.
TEST(RenderHercules, TheTrackShowsInTheRamFontWithMonochromeAttributes) {
    const BuiltInGlyphs& font = built_in_set();
    test_support::EditorMachine machine(pcns::hercules_profile, false);
    auto& pc = machine.pc;
    // Both files must exist before start_up, which loads them.
    write_file(machine.dir.path() / "sample.trk", sample_track());
    write_file(machine.dir.path() / "zarvel.evf", font_file_bytes(font));
    const char* arguments[] = {"SAMPLE"};
    shell::start_up(machine.editor, arguments);

    const pcns::AdapterView view = pc.view();
    ASSERT_TRUE(view.ram_font);
    ASSERT_TRUE(view.monochrome);
    const int cell_w = win::cell_width(view);
    const int lines = view.scan_lines;
    const win::Image image = win::render(pc, win::GlyphSource()).image;
    const int cursor_column = view.cursor_cell % view.columns;
    const int cursor_row = view.cursor_cell / view.columns;
    int checked = 0;
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 40; ++column) {
            if (column == cursor_column && row == cursor_row) {
                continue;
            }
            // Rows are spaced by the adapter's column count, not by the 40 columns the loop
            // visits.
            const std::uint32_t at = view.text_address + static_cast<std::uint32_t>(2 * (row * view.columns + column));
            const std::uint8_t c = pc.memory().byte(at);
            const win::CellLook look = win::monochrome_look(pc.memory().byte(at + 1), true);
            auto glyph = font.glyphs[c];
            if (look.underline) {
                glyph[static_cast<std::size_t>(lines - 1)] = 0xFF;
            }
            // With equal colours no glyph or underline can be seen, so the expected cell is plain
            // background.
            if (look.foreground == look.background) {
                glyph.fill(0);
            }
            ASSERT_TRUE(cell_shows(image, column, row, cell_w, lines, glyph, look.foreground, look.background));
            ++checked;
        }
    }
    // The count of 1199 proves that the cursor stood inside the page and that just one cell was
    // skipped.
    EXPECT_EQ(checked, 30 * 40 - 1);
}

}  // namespace
