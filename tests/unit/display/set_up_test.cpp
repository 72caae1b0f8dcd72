// The display set-up: detection on every adapter, the port writes of the
// EGA/VGA and the CrtcTable paths, and what every call leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/set_up.hpp"
#include "platform/bios_data_area.hpp"
#include "shell/editor_fixture.hpp"
#include "shell/main_loop.hpp"

namespace {

using namespace shell_test;
namespace pc = platform::pc;

// Each test builds a Machine, most on a chosen adapter profile, prepares files, memory and editor
// fields, runs the set-up and compares the editor's fields, the BIOS state and the log. The log
// holds port writes and INT 10h calls as text, and it has to be enabled before the call under
// test. The helper below matches only the start of an entry, so a prefix such as "int10 AX=0001"
// leaves the other registers open.
bool logged(const Machine& m, const std::string& prefix) {
    const auto all = m.pc.log().described();
    return std::any_of(all.begin(), all.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
}

TEST(DisplayDetection, EveryAdapterGetsItsTypeAndPagePlace) {
    struct Case {
        const AdapterProfile& profile;
        std::uint8_t display_type;
        std::uint16_t page_offset;
        std::uint16_t crtc_port;
    };
    const Case cases[] = {
        {pc::mda_profile, 0, 0x0000, 0x3B4},      {pc::hercules_profile, 0, 0x0000, 0x3B4},
        {pc::cga_profile, 1, 0x8000, 0x3D4},      {pc::ega_profile, 5, 0x8000, 0x3D4},
        {pc::vga_mono_profile, 7, 0x0000, 0x3B4}, {pc::vga_profile, 9, 0x8000, 0x3D4},
    };
    for (const Case& c : cases) {
        Machine m(c.profile);
        m.pc.log().enabled = true;
        display::set_up_display(m.editor, 0);
        EXPECT_EQ(m.editor.display.display_type, c.display_type) << c.profile.name;
        EXPECT_EQ(m.editor.page.offset, c.page_offset) << c.profile.name;
        EXPECT_EQ(m.editor.display.crtc_port, c.crtc_port) << c.profile.name;
        // The length counts bytes: 1200 cells of a character and an attribute make 2400, the same
        // on all six adapters.
        EXPECT_EQ(m.pc.read_word(0x40, platform::bda::page_length), 2400) << c.profile.name;
        // AH=00 with AL=01 would set mode 1; with 0 as the second argument the mode stays as it
        // was found.
        EXPECT_FALSE(logged(m, "int10 AX=0001")) << c.profile.name;
        // The mouse is started on all but DisplayType 0.
        EXPECT_EQ(m.editor.flags, c.display_type == 0 ? 0 : 1) << c.profile.name;
    }
}

// With the combination code worth 0, only the later probes tell the cases apart: an EGA answer
// gives 5, a readable CRTC gives 9, and neither leaves 0.
TEST(DisplayDetection, CombinationCodeWrapsToZeroAndGoesOnToTheEgaTests) {
    struct Case {
        const char* name;
        std::optional<std::uint16_t> ega_information;
        bool crtc_readable;
        std::uint8_t display_type;
    };
    const Case cases[] = {
        {"no EGA answer, write-only CRTC", std::nullopt, false, 0},
        {"an EGA BIOS answers", 0x0003, false, 5},
        {"a VGA controller's register 13h reads back", std::nullopt, true, 9},
    };
    for (const Case& c : cases) {
        AdapterProfile profile = pc::cga_profile;
        profile.display_combination = 0xFF;  // on the colour base 1: 100h, kept as 0
        profile.ega_information = c.ega_information;
        profile.crtc_readable = c.crtc_readable;
        if (c.crtc_readable) {
            profile.family = pc::AdapterFamily::vga;
        }
        Machine m(profile);
        display::set_up_display(m.editor, 0);
        EXPECT_EQ(m.editor.display.display_type, c.display_type) << c.name;
        EXPECT_EQ(m.editor.page.offset, 0x8000) << c.name;  // placed from the equipment word
    }
}

TEST(DisplaySetUp, EgaWritesOnlyTheScanLineRegisterInOneWord) {
    Machine m(pc::ega_profile);
    // 4096 bytes are 256 characters of 16 bytes, which is what BX=1000 (BH = 16) and CX=0100 ask
    // the BIOS to load.
    m.write("zarvel.evf", std::string(4096, '\x55'));
    m.pc.log().enabled = true;
    display::set_up_display(m.editor, 1);
    // A word sent to 3D4 puts its low byte in the index port and its high byte in 3D5, so 0A09
    // gives register 9 the value 0A. Comparing the whole list rules out further port writes.
    EXPECT_EQ(m.port_writes(), (std::vector<std::string>{"outw 3D4 0A09"}));
    EXPECT_EQ(m.pc.crtc().registers[0x09], 0x0A);
    EXPECT_TRUE(logged(m, "int10 AX=1100 BX=1000 CX=0100 DX=0000"));
}

TEST(DisplaySetUp, CgaCrtcRowsSkipZeroBytesFromRegister9Down) {
    struct Case {
        std::uint8_t mode;  // the BIOS mode the set-up finds
        std::vector<std::string> writes;
    };
    // The first write selects register 13h for the detection's probe, so no data follows it. After
    // that come index and data pairs in falling order: mode 1 writes 9, 7 and 6, mode 3 writes 7,
    // 6, 3, 2 and 1, and the registers left out are the zero bytes.
    const Case cases[] = {
        {1, {"out 3D4 13", "out 3D4 09", "out 3D5 06", "out 3D4 07", "out 3D5 1E", "out 3D4 06", "out 3D5 1E"}},
        {3, {"out 3D4 13", "out 3D4 07", "out 3D5 1E", "out 3D4 06", "out 3D5 1E", "out 3D4 03", "out 3D5 09",
             "out 3D4 02", "out 3D5 5F", "out 3D4 01", "out 3D5 5A"}},
    };
    for (const Case& c : cases) {
        Machine m(pc::cga_profile);
        m.write("zarvel.evf", std::string(4096, '\x55'));  // no font on this path
        m.pc.set_video_mode(c.mode);
        // Enabled only after set_video_mode, so that the preparation does not show up among the
        // calls checked.
        m.pc.log().enabled = true;
        display::set_up_display(m.editor, 1);
        EXPECT_EQ(m.port_writes(), c.writes) << "mode " << int(c.mode);
        EXPECT_EQ(m.editor.display.saved_mode, c.mode);
        // The font file is present, so the missing load call comes from the path taken and not
        // from a file that could not be found.
        EXPECT_FALSE(logged(m, "int10 AX=1100"));
    }
}

// A pending count wins over the argument 1: mode 1 is set, no port is written and no font is
// loaded. That call also uses the count up, so the same call made again takes the font path.
TEST(DisplaySetUp, CountBeforeF6SetsModeOneAndF6AgainAppliesTheFont) {
    Machine m;
    m.write("zarvel.evf", std::string(4096, '\x55'));
    auto& e = m.editor;
    e.keyboard.repeat_count = 3;
    m.pc.log().enabled = true;
    display::set_up_display(e, 1);
    EXPECT_TRUE(logged(m, "int10 AX=0001"));
    EXPECT_EQ(m.port_writes(), std::vector<std::string>{});
    EXPECT_EQ(e.keyboard.repeat_count, 0);
    EXPECT_EQ(m.pc.view().columns, 40);
    EXPECT_EQ(m.pc.view().rows, 25);
    EXPECT_EQ(std::count(m.pc.font().user.begin(), m.pc.font().user.end(), true), 0);

    display::set_up_display(e, 1);
    EXPECT_EQ(std::count(m.pc.font().user.begin(), m.pc.font().user.end(), true), 256);
    EXPECT_EQ(m.pc.crtc().registers[0x09], 0x0A);
    EXPECT_EQ(page_text(m.editor, 0, 1200), std::string(1200, ' '));  // the set-up never draws
}

TEST(DisplaySetUp, EveryCallClearsTheListAndDiskBitsAndTheCount) {
    struct Case {
        std::uint8_t full;
        std::uint8_t count;
    };
    // The three cases take different ways through the set-up: without the full step, full with a
    // count pending, and full with none.
    for (const Case c : {Case{0, 0}, Case{1, 4}, Case{1, 0}}) {
        for (const AdapterProfile& profile : {pc::vga_profile, pc::hercules_profile}) {
            Machine m(profile);
            // Bits 1 to 3 are set and bit 0 is clear, so a 1 afterwards was put there by this
            // call.
            m.editor.flags = 0x0E;
            m.editor.keyboard.repeat_count = c.count;
            display::set_up_display(m.editor, c.full);
            // The monochrome flag can stand for DisplayType 0 only with these two profiles:
            // vga_mono_profile is type 7 and does get bit 0, so it would not fit this check.
            EXPECT_EQ(m.editor.flags, profile.monochrome ? 0x00 : 0x01)
                << profile.name << " full " << int(c.full) << " count " << int(c.count);
            EXPECT_EQ(m.editor.keyboard.repeat_count, 0);
        }
    }
}

TEST(DisplaySetUp, StartWithDashNSetsNoModeAndNoFont) {
    Machine m;
    m.write("zarvel.evf", std::string(4096, '\x55'));
    // B000:8000 is linear address B8000, the first cell of the colour page. A BIOS mode set would
    // clear it, so the Q still being there at the end shows that none happened.
    m.pc.write_byte(0xB000, 0x8000, 'Q');  // what the screen showed before
    m.pc.log().enabled = true;
    const char* arguments[] = {"-n", "track"};
    shell::start_up(m.editor, arguments);
    // This call chooses the scan lines for text modes and takes effect at the next mode set, so it
    // leaves the present screen alone.
    EXPECT_TRUE(logged(m, "int10 AX=1201 BX=0030"));
    EXPECT_FALSE(logged(m, "int10 AX=0001"));
    EXPECT_FALSE(logged(m, "int10 AX=1100"));
    EXPECT_EQ(m.pc.view().rows, 25);
    EXPECT_EQ(m.editor.display.display_type, 9);
    EXPECT_EQ(m.editor.flags, 0x01);
    EXPECT_EQ(m.pc.read_byte(0xB000, 0x8000), 'Q');
}

}  // namespace
