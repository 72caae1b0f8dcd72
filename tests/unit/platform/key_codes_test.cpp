// The names of the keys against the codes a PC's keyboard BIOS gives for
// them (INT 16h AH=00h, US keyboard): the one place the codes stand in hex,
// so that every other test may name the key it means.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/key_codes.hpp"
#include "platform/pc_keys.hpp"

namespace {

namespace keys = platform::keys;

// A code carries the scan code in its high byte and the character in its low byte: Enter is 1Ch
// with 0Dh. Keys that type no character, such as the arrows and the Alt combinations, have 00h
// below. Both sides are plain numbers, so a change to any helper in the key headers that shifts
// either byte fails on its own row.
TEST(KeyCodes, AreTheCodesTheBiosGives) {
    // The code comes from the names and helpers under test; the expected value must stay a hex
    // literal, since deriving it from the same helpers would check nothing.
    struct Case {
        const char* key;
        std::uint16_t code;
        std::uint16_t bios;
    };
    // Some rows differ only in how the key was reached. A bare character keeps a zero scan code
    // (000Dh) where the typed one gets its key's (1C0Dh). A typed LF is Ctrl-J, 240Ah, not
    // Ctrl-Enter, 1C0Ah. A typed 82h has no key of its own and stays 0082h. Keypad 7 joins Home's
    // scan code 47h to the digit's 37h, and Alt or Ctrl with a letter ignores its case.
    const Case cases[] = {
        {"Enter", keys::enter, 0x1C0D},
        {"Ctrl-Enter", keys::ctrl_enter, 0x1C0A},
        {"Ctrl-J", keys::ctrl_j, 0x240A},
        {"Esc", keys::escape, 0x011B},
        {"Tab", keys::tab, 0x0F09},
        {"Shift-Tab", keys::shift_tab, 0x0F00},
        {"Backspace", keys::backspace, 0x0E08},
        {"Space", keys::space, 0x3920},
        {"<", keys::less_than, 0x333C},
        {"Up", keys::up, 0x4800},
        {"Down", keys::down, 0x5000},
        {"Left", keys::left, 0x4B00},
        {"Right", keys::right, 0x4D00},
        {"Home", keys::home, 0x4700},
        {"End", keys::end, 0x4F00},
        {"PgUp", keys::page_up, 0x4900},
        {"PgDn", keys::page_down, 0x5100},
        {"Ins", keys::insert, 0x5200},
        {"Del", keys::del, 0x5300},
        {"Ctrl-Break", keys::ctrl_break, 0x0000},
        {"F1", keys::function(1), 0x3B00},
        {"F5", keys::function(5), 0x3F00},
        {"F10", keys::function(10), 0x4400},
        {"Alt-A", keys::alt('A'), 0x1E00},
        {"Alt-a", keys::alt('a'), 0x1E00},
        {"Alt-L", keys::alt('L'), 0x2600},
        {"Alt-S", keys::alt('S'), 0x1F00},
        {"Alt-X", keys::alt('X'), 0x2D00},
        {"Alt-Z", keys::alt('Z'), 0x2C00},
        {"Alt-1", keys::alt('1'), 0x7800},
        {"Alt-5", keys::alt('5'), 0x7C00},
        {"Alt-0", keys::alt('0'), 0x8100},
        {"Ctrl-A", keys::ctrl('A'), 0x1E01},
        {"Ctrl-s", keys::ctrl('s'), 0x1F13},
        {"Ctrl-Z", keys::ctrl('Z'), 0x2C1A},
        {"character Enter", keys::character('\r'), 0x000D},
        {"character LF", keys::character('\n'), 0x000A},
        {"a", keys::key_for_character('a'), 0x1E61},
        {"A", keys::key_for_character('A'), 0x1E41},
        {"Z", keys::key_for_character('Z'), 0x2C5A},
        {"b", keys::key_for_character('b'), 0x3062},
        {"s", keys::key_for_character('s'), 0x1F73},
        {"1", keys::key_for_character('1'), 0x0231},
        {"3", keys::key_for_character('3'), 0x0433},
        {"!", keys::key_for_character('!'), 0x0221},
        {"@", keys::key_for_character('@'), 0x0340},
        {"-", keys::key_for_character('-'), 0x0C2D},
        {"typed 01h", keys::key_for_character(0x01), 0x1E01},
        {"typed CR", keys::key_for_character('\r'), 0x1C0D},
        {"typed LF", keys::key_for_character('\n'), 0x240A},
        {"typed CP437 82h", keys::key_for_character(0x82), 0x0082},
        {"keypad 0", keys::keypad_key('0'), 0x5230},
        {"keypad 7", keys::keypad_key('7'), 0x4737},
        {"keypad 8", keys::keypad_key('8'), 0x4838},
        {"keypad .", keys::keypad_key('.'), 0x532E},
        {"keypad +", keys::keypad_key('+'), 0x4E2B},
        {"keypad Enter", keys::keypad_key('\r'), 0x1C0D},
    };
    for (const Case& c : cases) {
        // A mismatch does not stop the loop, so one run lists each wrong key by name.
        EXPECT_EQ(c.code, c.bios) << c.key;
    }
}

}  // namespace
