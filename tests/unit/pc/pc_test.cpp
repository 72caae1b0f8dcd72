// The emulated PC on its own: ports and their log, the video BIOS's mode set
// and font load, the keyboard BIOS's peek and read, the mouse driver's state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/pc.hpp"
#include "platform/pc_keys.hpp"

namespace {

using platform::pc::Pc;

TEST(PcPorts, ByteWordAndReadBackAreLoggedInOrder) {
    Pc pc(platform::pc::vga_profile);
    // Switched on before the first port access, since the expected list below must hold the whole
    // exchange from its first write.
    pc.log().enabled = true;
    pc.out_byte(0x3D4, 0x0F);
    pc.out_byte(0x3D5, 0xAF);
    // A word write is two byte writes in one: the low byte 09h picks the register, the high byte
    // 0Ah goes into it.
    pc.out_word(0x3D4, 0x0A09);
    pc.out_byte(0x3D4, 0x13);
    // The word read mirrors that: the low byte is the index just written, 13h, and the high byte
    // is what register 13h holds, 28h = 40.
    const std::uint16_t word = pc.in_word(0x3D4);

    EXPECT_EQ(pc.crtc().registers[0x0F], 0xAF);
    EXPECT_EQ(pc.crtc().registers[0x09], 0x0A);
    EXPECT_EQ(word, 0x2813);  // mode 3 at power-on: 40 words a row
    EXPECT_EQ(pc.log().described(),
              (std::vector<std::string>{"out 3D4 0F", "out 3D5 AF", "outw 3D4 0A09", "out 3D4 13",
                                        "inw 3D4 2813"}));
}

// A call shows the registers it was given and, after "->", the ones it
// answered in; the BIOS data area's writes are there as the program made
// them, by whatever segment reached it, and video memory's are not.
TEST(MachineLog, CallsShowWhatCameBackAndBiosDataAreaWritesAreKept) {
    // This adapter's BIOS has neither video call, so BX comes back as it went in; the VGA machine
    // further down shows the same two calls answered.
    Pc pc(platform::pc::cga_profile);
    pc.log().enabled = true;
    pc.read_display_combination(0x0000);
    pc.ega_information(0x0010);
    pc.reset_mouse();
    // 88 and 28 are logged in hex, as CX=0058 and DX=001C.
    pc.mouse().move_to(88, 28);
    pc.mouse().set_buttons(0x0001);
    pc.mouse_position_and_buttons();
    pc.write_word(0x0040, 0x004C, 2400);
    // 0000:0449 and 0040:0049 are the same byte (40h * 16 + 49h = 449h), and the log names it by
    // segment 0040h whichever way it was written.
    pc.write_byte(0x0000, 0x0449, 0x01);
    pc.write_byte(0xB800, 0x0000, 'X');

    EXPECT_EQ(pc.log().described(),
              (std::vector<std::string>{
                  "int10 AX=1A00 BX=0000 CX=0000 DX=0000 -> BX=0000",  // no such function: BX as it was
                  "int10 AX=1200 BX=0010 CX=0000 DX=0000 -> BX=0010",
                  "int33 AX=0000 BX=0000 CX=0000 DX=0000 -> AX=FFFF",
                  "int33 AX=0003 BX=0000 CX=0000 DX=0000 -> BX=0001 CX=0058 DX=001C",
                  "writew 0040:004C 0960",
                  "write 0040:0049 01",
              }));

    // A second machine, because the answers depend on the profile: BX=0008 to the first call, and
    // BX=0003 in place of the 0010h passed to the second.
    Pc vga(platform::pc::vga_profile);
    vga.log().enabled = true;
    vga.read_display_combination(0x0000);
    vga.ega_information(0x0010);
    EXPECT_EQ(vga.log().described(), (std::vector<std::string>{
                                         "int10 AX=1A00 BX=0000 CX=0000 DX=0000 -> BX=0008",
                                         "int10 AX=1200 BX=0010 CX=0000 DX=0000 -> BX=0003",
                                     }));
}

TEST(PcPorts, WriteOnlyCrtcReadsAsFloatingBus) {
    // Not even the index can be read back here: on the VGA profile the low byte would be the 13h
    // just written, while this adapter gives FFh in both halves.
    Pc pc(platform::pc::cga_profile);
    pc.out_byte(0x3D4, 0x13);
    EXPECT_EQ(pc.in_word(0x3D4), 0xFFFF);
}

TEST(PcPorts, HerculesConfigurationAndExtensionRegisters) {
    Pc pc(platform::pc::hercules_profile);
    pc.out_byte(0x3BF, 0x01);
    // Register 14h is reached through the ordinary index and data pair, 3B4h and 3B5h; the 01h
    // written to it is what makes the view report a RAM font.
    pc.out_byte(0x3B4, 0x14);
    pc.out_byte(0x3B5, 0x01);
    EXPECT_EQ(pc.hercules_configuration(), 0x01);
    EXPECT_TRUE(pc.view().ram_font);
}

TEST(VideoBios, ModeSetOneGivesFortyByTwentyFiveAndClearsTheScreen) {
    Pc pc(platform::pc::vga_profile);
    pc.write_byte(0xB800, 0x0000, 'X');
    // 2400 is put where the mode set must write its own page size, so that finding 0800h
    // afterwards proves it was rewritten.
    pc.write_word(0x40, 0x4C, 2400);
    const std::uint8_t glyph[16] = {0xFF};
    pc.load_user_font(glyph, 1, 0x41, 16, 0);
    ASSERT_TRUE(pc.font().user[0x41]);

    // The request has to come before the mode set, which is what applies it: 350 lines over 25
    // rows give the 14 scan lines a character checked below.
    pc.select_scan_lines(0x30);
    pc.set_video_mode(1);

    EXPECT_EQ(pc.read_byte(0x40, 0x49), 1);
    EXPECT_EQ(pc.read_word(0x40, 0x4A), 40);
    EXPECT_EQ(pc.read_word(0x40, 0x4C), 0x0800);
    // A cleared cell is a space with attribute 07h; the word is little-endian, so the character
    // 20h is its low byte.
    EXPECT_EQ(pc.read_word(0xB800, 0x0000), 0x0720);
    EXPECT_FALSE(pc.font().user[0x41]);
    const auto view = pc.view();
    EXPECT_EQ(view.columns, 40);
    EXPECT_EQ(view.rows, 25);
    EXPECT_EQ(view.scan_lines, 14);  // 350 lines after the request
    EXPECT_EQ(view.text_address, 0xB8000u);
}

TEST(VideoBios, ScanLineRequestMattersOnlyToVgaAndOnlyAtTheNextModeSet) {
    Pc vga(platform::pc::vga_profile);
    vga.select_scan_lines(0x30);
    // Still the power-on 400 lines: the request alone changes nothing on the screen until a mode
    // is set.
    EXPECT_EQ(vga.view().vertical_lines, 400);
    vga.set_video_mode(1);
    EXPECT_EQ(vga.view().vertical_lines, 350);

    Pc cga(platform::pc::cga_profile);
    cga.select_scan_lines(0x30);
    cga.set_video_mode(1);
    EXPECT_EQ(cga.view().rows, 25);
    EXPECT_EQ(cga.view().scan_lines, 8);
}

TEST(VideoBios, MonochromeAdapterTurnsEveryModeIntoMode7) {
    Pc pc(platform::pc::mda_profile);
    pc.write_byte(0xB000, 0x0000, 'X');
    pc.set_video_mode(1);
    EXPECT_EQ(pc.read_byte(0x40, 0x49), 7);
    EXPECT_EQ(pc.read_word(0xB000, 0x0000), 0x0720);
    EXPECT_EQ(pc.view().columns, 80);
}

TEST(VideoBios, UserFontLoadReplacesOnlyTheGivenGlyphs) {
    Pc pc(platform::pc::vga_profile);
    // 62 glyphs of 16 bytes each, loaded from character 0, fill characters 0 to 61; 62 is the
    // first one that must stay untouched.
    std::vector<std::uint8_t> glyphs(62 * 16, 0x81);
    pc.load_user_font(glyphs, 62, 0, 16, 0);
    EXPECT_TRUE(pc.font().user[61]);
    EXPECT_FALSE(pc.font().user[62]);
    EXPECT_EQ(pc.font().glyphs[0][15], 0x81);

    Pc cga(platform::pc::cga_profile);  // no such BIOS function
    cga.load_user_font(glyphs, 62, 0, 16, 0);
    EXPECT_FALSE(cga.font().user[0]);
}

const std::uint16_t a_key = platform::keys::key_for_character('a');

// Stands in for a user who presses a key late: the first pump brings nothing, the second puts 'a'
// in the buffer. The count lets the test tell which peeks pumped.
struct CountingFrontEnd : platform::FrontEnd {
    Pc* pc = nullptr;
    int pumps = 0;
    void pump(bool) override {
        ++pumps;
        if (pumps == 2) {
            pc->push_key(a_key);
        }
    }
    void suspend() override {}
    void resume() override {}
};

TEST(KeyboardBios, PeekLeavesTheKeyReadTakesItAndAnEmptyBufferPumps) {
    Pc pc;
    CountingFrontEnd front;
    front.pc = &pc;
    pc.attach(&front);

    // An empty buffer gets one pump and then an answer of no key; the peek does not wait.
    EXPECT_EQ(pc.peek_key(), std::nullopt);
    EXPECT_EQ(front.pumps, 1);
    // The key arrives during this peek's own pump and is returned by the same call, so the buffer
    // is looked at again after pumping.
    EXPECT_EQ(pc.peek_key(), std::optional<std::uint16_t>(a_key));
    EXPECT_EQ(pc.peek_key(), std::optional<std::uint16_t>(a_key));
    EXPECT_EQ(front.pumps, 2);  // a waiting key needs no pump
    // Its code is zero, so "no key" must be told by the empty optional and never by a zero value.
    // It queues behind the 'a' and is read second.
    pc.push_key(platform::keys::ctrl_break);  // 0000h, a key like any
    EXPECT_EQ(pc.read_key(), a_key);
    EXPECT_EQ(pc.read_key(), platform::keys::ctrl_break);
}

TEST(MouseDriver, ResetRangesButtonsAndCounter) {
    Pc pc;
    EXPECT_EQ(pc.reset_mouse(), 0xFFFF);
    EXPECT_FALSE(pc.mouse().pointer_visible());
    pc.show_mouse_pointer();
    EXPECT_TRUE(pc.mouse().pointer_visible());
    // Hides add up: after two of them one show is not enough to bring the pointer back, and it
    // takes the second show to reach 0.
    pc.hide_mouse_pointer();
    pc.hide_mouse_pointer();
    pc.show_mouse_pointer();
    EXPECT_FALSE(pc.mouse().pointer_visible());
    pc.show_mouse_pointer();
    pc.show_mouse_pointer();  // absorbed: the counter stays at 0
    EXPECT_EQ(pc.mouse().counter(), 0);

    // Positions are clamped to the driver's range, 0 to 639 across and 0 to 199 down after a
    // reset.
    pc.mouse().move_to(700, 300);
    EXPECT_EQ(pc.mouse_position_and_buttons().x, 639);
    EXPECT_EQ(pc.mouse_position_and_buttons().y, 199);
    // A wider range lets y pass 199, but 236 is still cut to the new limit of 232.
    pc.set_mouse_vertical_range(0, 232);
    pc.mouse().move_to(0, 236);
    pc.mouse().set_buttons(0x0003);
    const auto state = pc.mouse_position_and_buttons();
    EXPECT_EQ(state.y, 232);
    EXPECT_EQ(state.buttons, 0x0003);

    // A reset moves the pointer to the middle of 640 by 200, wherever it was before.
    pc.reset_mouse();
    EXPECT_EQ(pc.mouse_position_and_buttons().x, 320);
    EXPECT_EQ(pc.mouse_position_and_buttons().y, 100);
}

TEST(MouseDriver, AbsentDriverAnswersZero) {
    // The second argument leaves the mouse driver out; showing the pointer then has no effect.
    Pc pc(platform::pc::vga_profile, false);
    EXPECT_EQ(pc.reset_mouse(), 0x0000);
    pc.show_mouse_pointer();
    EXPECT_FALSE(pc.mouse().pointer_visible());
}

}  // namespace
