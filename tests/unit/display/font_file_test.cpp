// The font file: whole 16-byte glyphs loaded through the video BIOS on EGA
// and VGA, copied into the RAM font on the monochrome path, and the file
// always closed again, also after a critical error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "display/set_up.hpp"
#include "files/critical_error_guard.hpp"
#include "shell/editor_fixture.hpp"

namespace {

using namespace shell_test;
namespace pc = platform::pc;
using platform::dos::Fault;
using platform::dos::FaultPoint;

// Glyph n filled with the byte n, so a loaded glyph shows where it came from.
std::string font_bytes(std::size_t size) {
    // The file is built in memory at the exact size asked for, so a size that is no multiple of 16
    // ends in a part-glyph. The value wraps after glyph 255: in a file of 4100 bytes the last four
    // bytes are 0 again.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i / 16) & 0xFF);
    }
    return bytes;
}

long user_glyphs(const Machine& m) {
    return std::count(m.pc.font().user.begin(), m.pc.font().user.end(), true);
}

// Every handle the set-up opened is closed: the next open gets the first one.
bool no_file_left_open(Machine& m) {
    // The probe is written and opened only after the set-up has run, so a handle that the set-up
    // still held would push this one past first_handle.
    m.write("probe", "x");
    const std::uint8_t name[] = "probe";
    const auto file = m.dos.open_file(name, "rb");
    const bool first = file && file->value == platform::dos::first_handle;
    if (file) {
        // Closed again, so that the check leaves no handle open itself.
        m.dos.close_file(*file);
    }
    // Both sides have to agree: the DOS handle is free again, and the editor no longer records a
    // current file.
    return first && !m.editor.files.current;
}

TEST(FontFile, WholeGlyphsOfTheFileAreLoaded) {
    struct Case {
        std::size_t size;
        long glyphs;
    };
    // Sizes around the 16-byte glyph: 15 is one byte short of a glyph, 1000 is 62 glyphs and 8
    // bytes over, 4096 is exactly 256, and the 4 bytes after that add none.
    for (const Case c : {Case{0, 0}, Case{15, 0}, Case{1000, 62}, Case{4096, 256}, Case{4100, 256}}) {
        Machine m;
        m.write("zarvel.evf", font_bytes(c.size));
        display::set_up_display(m.editor, 1);
        EXPECT_EQ(user_glyphs(m), c.glyphs) << c.size << " bytes";
        if (c.glyphs > 0) {
            // The last whole glyph has to sit in its own slot: for 1000 bytes that is slot 61,
            // whose first byte is 61.
            EXPECT_TRUE(m.pc.font().user[static_cast<std::size_t>(c.glyphs - 1)]);
            EXPECT_EQ(m.pc.font().glyphs[static_cast<std::size_t>(c.glyphs - 1)][0], c.glyphs - 1);
        }
        EXPECT_TRUE(no_file_left_open(m)) << c.size << " bytes";
    }
}

TEST(FontFile, MissingFileStillSetsTheScanLines) {
    Machine m;
    m.pc.log().enabled = true;
    display::set_up_display(m.editor, 1);
    // A word write to the CRTC index port carries the register in its low byte and the data in its
    // high byte: register 09 gets 0A.
    EXPECT_EQ(m.port_writes(), (std::vector<std::string>{"outw 3D4 0A09"}));
    EXPECT_EQ(user_glyphs(m), 0);
    EXPECT_FALSE(m.editor.files.current);
}

TEST(FontFile, CriticalErrorDuringTheReadLoadsNothingAndCloses) {
    for (const AdapterProfile& profile : {pc::vga_profile, pc::hercules_profile}) {
        Machine m(profile);
        files::install_critical_error_guard(m.editor);
        // A file of full size, so that a count of zero can only come from the failed read.
        m.write("zarvel.evf", font_bytes(4096));
        m.dos.inject(Fault::fail(FaultPoint::read, EIO));
        m.pc.log().enabled = true;
        display::set_up_display(m.editor, 1);
        EXPECT_EQ(user_glyphs(m), 0) << profile.name;
        const auto writes = m.port_writes();
        // Selecting register 14 belongs to the RAM font sequence on Hercules, so its absence shows
        // that the RAM font was not switched on.
        EXPECT_EQ(std::count(writes.begin(), writes.end(), "out 3B4 14"), 0) << profile.name;
        EXPECT_TRUE(no_file_left_open(m)) << profile.name;
        EXPECT_EQ(m.editor.flags & core::editor_flags::disk_ok, 0) << profile.name;
    }
}

TEST(FontFile, HerculesGetsTheRamFontThenCrtcRowOne) {
    // Pairs of register index and data. 1E is 30 and 28 is 40, the rows and columns the view
    // reports below.
    const std::vector<std::string> row_one = {"out 3B4 09", "out 3B5 0B", "out 3B4 07", "out 3B5 1E",
                                              "out 3B4 06", "out 3B5 1E", "out 3B4 04", "out 3B5 1E",
                                              "out 3B4 02", "out 3B5 40", "out 3B4 01", "out 3B5 28"};
    const std::vector<std::string> ram_font = {"out 3B4 18", "out 3B5 00", "out 3B4 14", "out 3B5 01"};
    for (const bool with_font : {true, false}) {
        Machine m(pc::hercules_profile);
        if (with_font) {
            m.write("zarvel.evf", font_bytes(1000));
        }
        m.pc.log().enabled = true;
        display::set_up_display(m.editor, 1);

        std::vector<std::string> expected = {"out 3B4 13", "out 3BF 01", "out 3B4 17", "out 3B5 00"};
        if (with_font) {
            // The order counts: the RAM font writes come after the mode writes and before the
            // row-one registers.
            expected.insert(expected.end(), ram_font.begin(), ram_font.end());
        }
        expected.insert(expected.end(), row_one.begin(), row_one.end());
        EXPECT_EQ(m.port_writes(), expected) << (with_font ? "with" : "without") << " a font file";
        EXPECT_EQ(m.pc.view().ram_font, with_font);
        EXPECT_EQ(m.pc.view().rows, 30);
        EXPECT_EQ(m.pc.view().columns, 40);

        // 62 whole glyphs: bytes 0..991 copied, the part-glyph after them not.
        const std::string font = font_bytes(1000);
        // The loop runs 8 bytes past the 992 copied. Those bytes are 62 in the file, so a copied
        // part-glyph would show up against the expected 0.
        for (std::uint16_t i = 0; i < 1000; ++i) {
            const std::uint8_t expected_byte = with_font && i < 992 ? static_cast<std::uint8_t>(font[i]) : 0;
            ASSERT_EQ(m.pc.read_byte(0xB000, static_cast<std::uint16_t>(0x4000 + i)), expected_byte) << i;
        }
        EXPECT_TRUE(no_file_left_open(m));
    }
}

}  // namespace
