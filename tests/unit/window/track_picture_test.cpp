// trkedit-render's picture of a track: the page as the adapter shows it,
// without the text cursor over the top-left cell, with the built-in set for
// 11-line rows or with the font file's glyphs.

#include <gtest/gtest.h>

#include "app/track_picture.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/palette.hpp"
#include "shell/main_loop.hpp"
#include "window_support.hpp"

namespace {

using namespace window_test;
namespace pcns = platform::pc;
using platform::window::cga_palette;

// Makes pictures of a track file and checks their cells against a page produced by a second editor
// started on the same directory. That editor supplies the characters and attributes, while the
// expected glyphs come from the 11-line set or the font file, depending on which files the test
// has written. SetUp writes the track first, because both the picture and the second editor load
// it.
class TrackPicture : public testing::Test {
protected:
    void SetUp() override { write_file(dir.path() / "sample.trk", sample_track()); }

    // Character and attribute of page cell (column, row) once the editor has
    // loaded the track, as the picture's editor does.
    std::pair<std::uint8_t, std::uint8_t> page_cell(int column, int row) {
        // Each call starts a machine of its own. The PC and DOS objects are declared before the
        // editor that is handed them, so they are destroyed after it.
        pcns::Pc pc(pcns::vga_profile, false);
        platform::dos::HostDos dos(dir.path());
        core::Editor editor(platform::Services{pc, dos});
        const char* arguments[] = {"SAMPLE"};
        EXPECT_EQ(shell::start_up(editor, arguments), true);
        const std::uint32_t at = pcns::colour_text + static_cast<std::uint32_t>(row * 80 + column * 2);
        return {pc.memory().byte(at), pc.memory().byte(at + 1)};
    }

    testing::AssertionResult shows(const app::Picture& picture, int column, int row,
                                   const std::array<std::uint8_t, 32>& glyph, std::uint8_t attribute) {
        return cell_shows(picture.image, column, row, 16, 11, glyph, cga_palette[attribute & 0x0F],
                          cga_palette[(attribute >> 4) & 0x07]);
    }

    const BuiltInGlyphs& font = built_in_set();
    TempDir dir;
};

TEST_F(TrackPicture, TheTopLeftCellShowsItsGlyphAndNoCursorWithTheBuiltInSet) {
    // The path has no extension here and has one in the next test; both must find the track.
    const app::Picture picture = app::make_track_picture({(dir.path() / "sample").string(), {}, false});
    ASSERT_EQ(picture.error, "");
    EXPECT_EQ(picture.name, "SAMPLE");
    EXPECT_EQ(picture.image.width, 640);
    EXPECT_EQ(picture.image.height, 350);
    // No font file lies in the directory, so the glyphs expected are those of the built-in 11-line
    // set.
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{30, 2}, std::pair{31, 2}}) {
        const auto [c, attribute] = page_cell(column, row);
        EXPECT_TRUE(shows(picture, column, row, eleven_line_glyph(c), attribute)) << column << "," << row;
    }
    EXPECT_EQ(page_cell(31, 2).first, 'O') << "the legend's LOAD, whose O the 11-line rows used to cut";
}

TEST_F(TrackPicture, TheTopLeftCellShowsTheFontFilesGlyphAndNoCursor) {
    write_file(dir.path() / "zarvel.evf", font_file_bytes(font));
    const auto [c, attribute] = page_cell(0, 0);
    const app::Picture beside = app::make_track_picture({(dir.path() / "sample.trk").string(), {}, false});
    ASSERT_EQ(beside.error, "");
    EXPECT_TRUE(shows(beside, 0, 0, font.glyphs[c], attribute));

    // With the first font file gone, the picture's glyphs can come only from the path passed
    // below, under another name.
    std::filesystem::remove(dir.path() / "zarvel.evf");
    write_file(dir.path() / "glyphs.bin", font_file_bytes(font));
    const app::Picture given = app::make_track_picture(
        {(dir.path() / "sample.trk").string(), (dir.path() / "glyphs.bin").string(), true});
    ASSERT_EQ(given.error, "");
    // With the last option true the picture is 30 columns of 16 pixels by 30 rows of 11 lines. The
    // cell size is unchanged, and cell (0, 0) is still at the top left.
    EXPECT_EQ(given.image.width, 480);
    EXPECT_EQ(given.image.height, 330);
    EXPECT_TRUE(shows(given, 0, 0, font.glyphs[c], attribute));
}

}  // namespace
