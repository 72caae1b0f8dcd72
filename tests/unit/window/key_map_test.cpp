// Host keys, text and buttons as the PC keyboard and mouse driver give them.

#include <gtest/gtest.h>

#include "platform/window/key_map.hpp"

namespace {

using namespace platform::window;

TEST(KeyMap, KeyPresses) {
    struct Case {
        SDL_Keycode key;
        std::uint16_t mod;
        std::uint16_t want;
    };
    for (const Case c : {
             Case{SDLK_RETURN, KMOD_NONE, 0x1C0D}, Case{SDLK_RETURN, KMOD_RCTRL, 0x1C0A},
             Case{SDLK_j, KMOD_LCTRL, 0x240A},     Case{SDLK_ESCAPE, KMOD_NONE, 0x011B},
             Case{SDLK_TAB, KMOD_NONE, 0x0F09},    Case{SDLK_TAB, KMOD_LSHIFT, 0x0F00},
             Case{SDLK_BACKSPACE, KMOD_NONE, 0x0E08}, Case{SDLK_UP, KMOD_NONE, 0x4800},
             Case{SDLK_DOWN, KMOD_NONE, 0x5000},   Case{SDLK_LEFT, KMOD_NONE, 0x4B00},
             Case{SDLK_RIGHT, KMOD_NONE, 0x4D00},  Case{SDLK_HOME, KMOD_NONE, 0x4700},
             Case{SDLK_END, KMOD_NONE, 0x4F00},    Case{SDLK_PAGEUP, KMOD_NONE, 0x4900},
             Case{SDLK_PAGEDOWN, KMOD_NONE, 0x5100}, Case{SDLK_INSERT, KMOD_NONE, 0x5200},
             Case{SDLK_DELETE, KMOD_NONE, 0x5300}, Case{SDLK_F1, KMOD_NONE, 0x3B00},
             Case{SDLK_F10, KMOD_NONE, 0x4400},    Case{SDLK_x, KMOD_LALT, 0x2D00},
             Case{SDLK_a, KMOD_RALT, 0x1E00},      Case{SDLK_1, KMOD_LALT, 0x7800},
             Case{SDLK_a, KMOD_LCTRL, 0x1E01},     Case{SDLK_z, KMOD_LCTRL, 0x2C1A},
             Case{SDLK_KP_8, KMOD_NONE, 0x4800},   Case{SDLK_KP_ENTER, KMOD_NONE, 0x1C0D},
         }) {
        EXPECT_EQ(key_press_code(c.key, c.mod), std::optional<std::uint16_t>(c.want)) << c.key << " " << c.mod;
    }
    // Keys that type come as text.
    for (const SDL_Keycode key : {SDLK_a, SDLK_SPACE, SDLK_5, SDLK_KP_8}) {
        EXPECT_FALSE(key_press_code(key, key == SDLK_KP_8 ? KMOD_NUM : KMOD_NONE).has_value()) << key;
    }
    EXPECT_TRUE(press_also_types(SDLK_x));
    EXPECT_FALSE(press_also_types(SDLK_F1));
}

TEST(KeyMap, TextThroughCodePage437) {
    EXPECT_EQ(text_codes("aZ 1"), (std::vector<std::uint16_t>{0x1E61, 0x2C5A, 0x3920, 0x0231}));
    // e acute 82h, the full block DBh, the pound sign 9Ch; the euro sign has no place.
    EXPECT_EQ(text_codes("\xC3\xA9\xE2\x96\x88\xC2\xA3\xE2\x82\xAC"),
              (std::vector<std::uint16_t>{0x0082, 0x00DB, 0x009C}));
    EXPECT_TRUE(text_codes("\xC3").empty());  // cut short
    // A broken character is dropped alone: the character after it still types.
    EXPECT_EQ(text_codes("\xE2\x82" "a"), (std::vector<std::uint16_t>{0x1E61}));
}

TEST(KeyMap, ButtonBits) {
    EXPECT_EQ(button_bit(SDL_BUTTON_LEFT), 1);
    EXPECT_EQ(button_bit(SDL_BUTTON_RIGHT), 2);
    EXPECT_EQ(button_bit(SDL_BUTTON_MIDDLE), 4);
    EXPECT_EQ(button_bit(SDL_BUTTON_X1), 0);
}

}  // namespace
