// A reset PC is the PC switched on afresh: whatever the last run left in
// memory, the CRT controller, the key buffer and the mouse, and whichever
// adapter it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/hercules.hpp"
#include "platform/pc/pc.hpp"
#include "platform/pc_keys.hpp"

namespace {

namespace pc = platform::pc;

// Takes every ordered pair of adapters, a profile paired with itself included: one Pc is dirtied
// under the first, reset to the second, and compared with a Pc newly built for the second. A state
// that only leaks when the adapter changes, or only when it stays, shows up either way, and the
// message names the pair.
TEST(PcReset, IsThePcSwitchedOnAfresh) {
    for (const pc::AdapterProfile& from : pc::all_profiles) {
        for (const pc::AdapterProfile& to : pc::all_profiles) {
            pc::Pc used(from, true);
            used.set_video_mode(1);
            used.write_byte(0xB800, 0x0010, 0x41);
            used.write_byte(0x1000, 0x0000, 0x99);  // a stray write
            // The CRT controller's index is left at 0Ah and that register at 20h, so a reset has
            // to restore the selected index as well as the register values.
            used.out_byte(from.crtc_port, 0x0A);
            used.out_byte(static_cast<std::uint16_t>(from.crtc_port + 1), 0x20);
            const std::uint8_t glyph[16] = {0xFF, 0x81};
            used.load_user_font(glyph, 1, 0x41, 16, 0);
            used.out_byte(platform::hercules::configuration_port, 0x03);
            used.push_key(platform::keys::key_for_character('a'));
            used.reset_mouse();
            used.mouse().set_buttons(1);
            used.switch_off();

            used.reset(to, false);
            // Built with the same two arguments the reset was given, otherwise the comparisons
            // below would measure the arguments and not the reset.
            const pc::Pc fresh(to, false);
            const std::string what = std::string(from.name) + " to " + std::string(to.name);
            EXPECT_TRUE(std::equal(used.memory().data(), used.memory().data() + pc::memory_size, fresh.memory().data()))
                << what;
            EXPECT_EQ(used.crtc().registers, fresh.crtc().registers) << what;
            EXPECT_EQ(used.crtc().index, fresh.crtc().index) << what;
            EXPECT_EQ(used.font().glyphs, fresh.font().glyphs) << what;
            EXPECT_EQ(used.font().user, fresh.font().user) << what;
            EXPECT_EQ(used.hercules_configuration(), fresh.hercules_configuration()) << what;
            EXPECT_EQ(used.view().vertical_lines, fresh.view().vertical_lines) << what;
            EXPECT_EQ(used.view().text_address, fresh.view().text_address) << what;
            EXPECT_EQ(used.keys_waiting(), 0u) << what;
            EXPECT_FALSE(used.mouse().installed()) << what;
            EXPECT_FALSE(used.mouse().button_held()) << what;
            EXPECT_FALSE(used.switched_off()) << what;
            EXPECT_EQ(used.stray_writes(), 0u) << what;
            // A count carried on from the used machine would fail here: the reset one must stand
            // where a new one stands.
            EXPECT_EQ(used.display_generation(), fresh.display_generation()) << what;
            EXPECT_EQ(used.profile().name, fresh.profile().name) << what;
        }
    }
}

}  // namespace
