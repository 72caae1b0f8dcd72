// A browser's key presses as the PC keyboard gives them, and Esc then a
// letter as Alt with it.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/web/escape_prefix.hpp"
#include "platform/web/key_map.hpp"

namespace {

using namespace platform::web;

constexpr Modifiers none{};
constexpr Modifiers shift{true, false, false, false};
constexpr Modifiers ctrl{false, true, false, false};
constexpr Modifiers alt{false, false, true, false};
constexpr Modifiers alt_gr{false, true, true, false};
constexpr Modifiers meta{false, false, false, true};

TEST(WebKeyMap, KeyPresses) {
    struct Case {
        std::string_view code;
        std::string_view key;
        Modifiers modifiers;
        std::optional<std::uint16_t> want;
    };
    for (const Case& c : {
             Case{"Enter", "Enter", none, 0x1C0D},         Case{"Enter", "Enter", ctrl, 0x1C0A},
             Case{"NumpadEnter", "Enter", none, 0x1C0D},   Case{"KeyJ", "j", ctrl, 0x240A},
             Case{"Escape", "Escape", none, 0x011B},       Case{"Tab", "Tab", shift, 0x0F00},
             Case{"Backspace", "Backspace", none, 0x0E08}, Case{"ArrowUp", "ArrowUp", none, 0x4800},
             Case{"PageDown", "PageDown", none, 0x5100},   Case{"Delete", "Delete", none, 0x5300},
             Case{"F1", "F1", none, 0x3B00},               Case{"F10", "F10", none, 0x4400},
             Case{"F11", "F11", none, std::nullopt},       Case{"Pause", "Pause", ctrl, 0x0000},
             Case{"Pause", "Pause", none, std::nullopt},   Case{"ShiftLeft", "Shift", shift, std::nullopt},
             // The place decides the command, whatever the layout types there.
             Case{"KeyS", "s", alt, 0x1F00},               Case{"KeyQ", "a", alt, 0x1000},
             Case{"Digit1", "&", alt, 0x7800},             Case{"KeyZ", "w", ctrl, 0x2C1A},
             // A typed character comes as the window's text input gives it.
             Case{"KeyQ", "a", none, 0x1E61},              Case{"KeyA", "A", shift, 0x1E41},
             Case{"Space", " ", none, 0x3920},             Case{"Digit2", "@", alt_gr, 0x0340},
             Case{"Semicolon", "\xC3\xA9", none, 0x0082},  Case{"KeyE", "\xE2\x82\xAC", alt_gr, std::nullopt},
             Case{"KeyS", "s", meta, std::nullopt},
             // The keypad: cursor keys with Num Lock off, its own codes with it on.
             Case{"Numpad8", "ArrowUp", none, 0x4800},     Case{"Numpad8", "8", none, 0x4838},
             Case{"NumpadAdd", "+", none, 0x4E2B},
         }) {
        EXPECT_EQ(key_press_code(c.code, c.key, c.modifiers), c.want) << c.code << " " << c.key;
    }
}

TEST(WebKeyMap, EscapeThenLetterIsAlt) {
    struct Press {
        std::uint16_t code;
        char letter;
        double at_ms;
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        std::vector<std::uint16_t> want;
    };
    for (const Case& c : {
             Case{"Esc S is Alt-S", {{0x011B, 0, 0}, {0x1F73, 'S', 400}}, {0x1F00}},
             Case{"Esc 1 is Alt-1", {{0x011B, 0, 0}, {0x0231, '1', 10}}, {0x7800}},
             Case{"a second too late: Esc, then s", {{0x011B, 0, 0}, {0x1F73, 'S', 1000}}, {0x011B, 0x1F73}},
             Case{"Esc before a key with no letter", {{0x011B, 0, 0}, {0x4800, 0, 5}}, {0x011B, 0x4800}},
             Case{"Esc Esc S: the first is Esc", {{0x011B, 0, 0}, {0x011B, 0, 5}, {0x1F73, 'S', 9}}, {0x011B, 0x1F00}},
             Case{"a letter alone is itself", {{0x1F73, 'S', 0}}, {0x1F73}},
         }) {
        EscapePrefix prefix;
        std::vector<std::uint16_t> got;
        for (const Press& press : c.presses) {
            for (const std::uint16_t code : prefix.press(press.code, press.letter, press.at_ms)) {
                got.push_back(code);
            }
        }
        EXPECT_EQ(got, c.want) << c.what;
    }
}

TEST(WebKeyMap, LoneEscapeIsHandedOnOnceItsSecondIsOver) {
    EscapePrefix prefix;
    EXPECT_TRUE(prefix.press(0x011B, 0, 100).empty());
    EXPECT_EQ(prefix.time_left(600), 500.0);
    EXPECT_EQ(prefix.expire(1099), std::nullopt);
    EXPECT_EQ(prefix.expire(1100), std::optional<std::uint16_t>(0x011B));
    EXPECT_EQ(prefix.time_left(1100), std::nullopt);
}

}  // namespace
