// Each adapter profile must look to a program's detection like the adapter it
// stands for. The detection here is written out in the test on purpose, so the
// profiles are checked against the calls and ports alone.

#include <gtest/gtest.h>

#include "platform/pc/pc.hpp"

namespace {

using platform::pc::AdapterProfile;
using platform::pc::Pc;

struct Detected {
    std::uint8_t display_type;
    std::uint16_t text_offset;
};

Detected detect(Pc& pc) {
    const std::uint16_t equipment = pc.read_word(0x40, 0x10);
    std::uint8_t type = (equipment & 0x30) == 0x30 ? 0 : 1;
    const std::uint16_t offset = type == 0 ? 0x0000 : 0x8000;
    const auto port = static_cast<std::uint16_t>(0x300 | pc.read_byte(0x40, 0x63));
    type = static_cast<std::uint8_t>(type + (pc.read_display_combination(0x0000) & 0xFF));
    if (type < 2) {
        if ((pc.ega_information(0x0010) & 0xFF) != 0x10) {
            type = 5;
        } else {
            pc.out_byte(port, 0x13);
            const std::uint16_t expected = (pc.read_byte(0x40, 0x49) & 0x02) != 0 ? 0x2813 : 0x1413;
            if (pc.in_word(port) == expected) {
                type = 9;
            }
        }
    }
    return {type, offset};
}

TEST(AdapterDetection, EveryProfileGivesItsDisplayTypeAndTextLocation) {
    struct Case {
        const AdapterProfile& profile;
        std::uint8_t display_type;
        std::uint16_t text_offset;
    };
    const Case cases[] = {
        {platform::pc::mda_profile, 0, 0x0000},      {platform::pc::hercules_profile, 0, 0x0000},
        {platform::pc::cga_profile, 1, 0x8000},      {platform::pc::ega_profile, 5, 0x8000},
        {platform::pc::vga_mono_profile, 7, 0x0000}, {platform::pc::vga_profile, 9, 0x8000},
    };
    for (const Case& c : cases) {
        Pc pc(c.profile);
        const Detected d = detect(pc);
        EXPECT_EQ(d.display_type, c.display_type) << c.profile.name;
        EXPECT_EQ(d.text_offset, c.text_offset) << c.profile.name;
    }
}

TEST(AdapterDetection, ReadableCrtcWithoutEgaAnswerIsFoundByTheRegister13ReadBack) {
    // A VGA-class controller behind a BIOS that answers neither 1A00h nor 1200h.
    AdapterProfile profile = platform::pc::cga_profile;
    profile.family = platform::pc::AdapterFamily::vga;
    profile.crtc_readable = true;
    Pc pc(profile);
    pc.set_video_mode(1);  // 40 columns: register 13h holds 14h
    EXPECT_EQ(detect(pc).display_type, 9);
}

}  // namespace
