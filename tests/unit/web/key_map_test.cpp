// A browser's key presses as the PC keyboard gives them.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/pc_keys.hpp"
#include "platform/web/key_map.hpp"

namespace {

using namespace platform::web;
namespace keys = platform::keys;

constexpr Modifiers none{};
constexpr Modifiers shift{true, false, false, false};
constexpr Modifiers ctrl{false, true, false, false};
constexpr Modifiers alt{false, false, true, false};
constexpr Modifiers alt_gr{false, true, true, false};
constexpr Modifiers meta{false, false, false, true};

// The key that types CP437 character `c`.
std::uint16_t typed(std::uint8_t c) { return keys::key_for_character(c); }

TEST(WebKeyMap, KeyPresses) {
    struct Case {
        std::string_view code;
        std::string_view key;
        Modifiers modifiers;
        std::optional<std::uint16_t> want;
    };
    for (const Case& c : {
             Case{"Enter", "Enter", none, keys::enter},     Case{"Enter", "Enter", ctrl, keys::ctrl_enter},
             Case{"NumpadEnter", "Enter", none, keys::enter}, Case{"KeyJ", "j", ctrl, keys::ctrl_j},
             Case{"Escape", "Escape", none, keys::escape}, Case{"Tab", "Tab", shift, keys::shift_tab},
             Case{"Backspace", "Backspace", none, keys::backspace}, Case{"ArrowUp", "ArrowUp", none, keys::up},
             Case{"PageDown", "PageDown", none, keys::page_down}, Case{"Delete", "Delete", none, keys::del},
             Case{"F1", "F1", none, keys::function(1)},  Case{"F10", "F10", none, keys::function(10)},
             Case{"F11", "F11", none, std::nullopt},       Case{"Pause", "Pause", ctrl, keys::ctrl_break},
             Case{"Pause", "Pause", none, std::nullopt},   Case{"ShiftLeft", "Shift", shift, std::nullopt},
             // The place decides the command, whatever the layout types there.
             Case{"KeyS", "s", alt, keys::alt('S')},      Case{"KeyQ", "a", alt, keys::alt('Q')},
             Case{"Digit1", "&", alt, keys::alt('1')},    Case{"KeyZ", "w", ctrl, keys::ctrl('Z')},
             // A typed character comes as the window's text input gives it.
             Case{"KeyQ", "a", none, typed('a')},          Case{"KeyA", "A", shift, typed('A')},
             Case{"Space", " ", none, keys::space},        Case{"Digit2", "@", alt_gr, typed('@')},
             Case{"Semicolon", "\xC3\xA9", none, typed(0x82)}, Case{"KeyE", "\xE2\x82\xAC", alt_gr, std::nullopt},
             Case{"KeyS", "s", meta, std::nullopt},
             // The keypad: cursor keys with Num Lock off, its own codes with it on.
             Case{"Numpad8", "ArrowUp", none, keys::up},     Case{"Numpad8", "8", none, keys::keypad_key('8')},
             Case{"NumpadAdd", "+", none, keys::keypad_key('+')},
         }) {
        EXPECT_EQ(key_press_code(c.code, c.key, c.modifiers), c.want) << c.code << " " << c.key;
    }
}

}  // namespace
