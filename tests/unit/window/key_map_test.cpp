// Host keys, text and buttons as the PC keyboard and mouse driver give them.

#include <gtest/gtest.h>

#include "platform/pc_keys.hpp"
#include "platform/window/key_map.hpp"

namespace {

using namespace platform::window;
namespace keys = platform::keys;

// The key that types CP437 character `c`.
std::uint16_t typed(std::uint8_t c) { return keys::key_for_character(c); }

TEST(KeyMap, KeyPresses) {
    struct Case {
        SDL_Keycode key;
        std::uint16_t mod;
        std::uint16_t want;
    };
    for (const Case c : {
             Case{SDLK_RETURN, KMOD_NONE, keys::enter},         Case{SDLK_RETURN, KMOD_RCTRL, keys::ctrl_enter},
             Case{SDLK_j, KMOD_LCTRL, keys::ctrl_j},            Case{SDLK_ESCAPE, KMOD_NONE, keys::escape},
             Case{SDLK_TAB, KMOD_NONE, keys::tab},              Case{SDLK_TAB, KMOD_LSHIFT, keys::shift_tab},
             Case{SDLK_BACKSPACE, KMOD_NONE, keys::backspace},  Case{SDLK_UP, KMOD_NONE, keys::up},
             Case{SDLK_DOWN, KMOD_NONE, keys::down},            Case{SDLK_LEFT, KMOD_NONE, keys::left},
             Case{SDLK_RIGHT, KMOD_NONE, keys::right},          Case{SDLK_HOME, KMOD_NONE, keys::home},
             Case{SDLK_END, KMOD_NONE, keys::end},              Case{SDLK_PAGEUP, KMOD_NONE, keys::page_up},
             Case{SDLK_PAGEDOWN, KMOD_NONE, keys::page_down},   Case{SDLK_INSERT, KMOD_NONE, keys::insert},
             Case{SDLK_DELETE, KMOD_NONE, keys::del},           Case{SDLK_F1, KMOD_NONE, keys::function(1)},
             Case{SDLK_F10, KMOD_NONE, keys::function(10)},     Case{SDLK_x, KMOD_LALT, keys::alt('x')},
             Case{SDLK_a, KMOD_RALT, keys::alt('a')},           Case{SDLK_1, KMOD_LALT, keys::alt('1')},
             Case{SDLK_a, KMOD_LCTRL, keys::ctrl('a')},         Case{SDLK_z, KMOD_LCTRL, keys::ctrl('z')},
             Case{SDLK_KP_8, KMOD_NONE, keys::up},              Case{SDLK_KP_ENTER, KMOD_NONE, keys::enter},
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
    EXPECT_EQ(text_codes("aZ 1"), (std::vector<std::uint16_t>{typed('a'), typed('Z'), keys::space, typed('1')}));
    // e acute 82h, the full block DBh, the pound sign 9Ch; the euro sign has no place.
    EXPECT_EQ(text_codes("\xC3\xA9\xE2\x96\x88\xC2\xA3\xE2\x82\xAC"),
              (std::vector<std::uint16_t>{typed(0x82), typed(0xDB), typed(0x9C)}));
    EXPECT_TRUE(text_codes("\xC3").empty());  // cut short
    // A broken character is dropped alone: the character after it still types.
    EXPECT_EQ(text_codes("\xE2\x82" "a"), (std::vector<std::uint16_t>{typed('a')}));
}

TEST(KeyMap, ButtonBits) {
    EXPECT_EQ(button_bit(SDL_BUTTON_LEFT), 1);
    EXPECT_EQ(button_bit(SDL_BUTTON_RIGHT), 2);
    EXPECT_EQ(button_bit(SDL_BUTTON_MIDDLE), 4);
    EXPECT_EQ(button_bit(SDL_BUTTON_X1), 0);
}

}  // namespace
