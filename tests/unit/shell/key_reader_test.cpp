// The key reader: counts typed before a key, the literal state after a count
// worth 0, and the KeyCodes of character and extended keys.

#include <gtest/gtest.h>

#include <vector>

#include "shell/editor_fixture.hpp"
#include "platform/pc_keys.hpp"
#include "shell/key_reader.hpp"

namespace {

using namespace shell_test;
namespace keys = platform::keys;

// One row of the table: the keys pushed in typing order, then the KeyCode, the count and the
// number of unread keys expected after a single read.
struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::uint16_t key_code;
    // The count is one byte, so typed digits add up modulo 256: 3 0 0 gives 300 - 256 = 44, and 2
    // 5 7 gives 1. Typing 2 5 6 gives 0, which makes the next digit a literal character instead of
    // part of the count.
    std::uint8_t repeat_count;
    // Shows that one read stops at the key it returns: 1 2 Right x uses three of four keys and
    // leaves x.
    std::size_t left_waiting;
};

TEST(KeyReader, CountsLiteralsAndKeyCodes) {
    using keys::character;
    const std::uint16_t x = keys::key_for_character('x');
    const std::uint16_t a = keys::key_for_character('a');
    const Case cases[] = {
        {"nothing typed", {}, keys::nothing_typed, 0, 0},
        {"1 2 Right", {digit('1'), digit('2'), keys::right, x}, keys::right, 12, 1},
        {"3 a", {digit('3'), a}, character('a'), 3, 0},
        {"0 5: a plain digit", {digit('0'), digit('5')}, character('5'), 0, 0},
        {"0 Right x: Right dropped", {digit('0'), keys::right, x}, character('x'), 0, 0},
        {"0 Ctrl-Break x: dropped too", {digit('0'), keys::ctrl_break, x}, character('x'), 0, 0},
        {"3 0 0 Up wraps to 44", {digit('3'), digit('0'), digit('0'), keys::up}, keys::up, 44, 0},
        {"2 5 6 then a digit: literal", {digit('2'), digit('5'), digit('6'), digit('7'), x}, character('7'), 0, 1},
        {"2 5 7 Up wraps to 1", {digit('2'), digit('5'), digit('7'), keys::up}, keys::up, 1, 0},
        {"5 Ctrl-Break is Alt-X", {digit('5'), keys::ctrl_break}, keys::alt('X'), 5, 0},
        {"keypad 4 with Num Lock counts", {keys::keypad_key('4'), keys::up}, keys::up, 4, 0},
        {"a key after a key waits", {a, keys::key_for_character('b')}, character('a'), 0, 1},
        {"a code of FFFFh is taken, not left blocking", {0xFFFF, x}, 0x00FF, 0, 1},
        {"Enter", {keys::enter}, character('\r'), 0, 0},
        {"Ctrl-Enter", {keys::ctrl_enter}, character('\n'), 0, 0},
        {"Esc", {keys::escape}, character('\x1b'), 0, 0},
        {"space", {keys::space}, character(' '), 0, 0},
        {"F7", {keys::function(7)}, keys::function(7), 0, 0},
        {"Shift-Tab", {keys::shift_tab}, keys::shift_tab, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh machine for each row, since several rows leave a key waiting that the next would
        // otherwise read.
        Machine m;
        for (const std::uint16_t key : c.keys) {
            m.pc.push_key(key);
        }
        // No row expects a count of 9, so a read that left the old count in place would fail, even
        // with nothing typed.
        m.editor.keyboard = {0x1234, 9};  // what an earlier pass left
        shell::read_key(m.editor);
        EXPECT_EQ(m.editor.keyboard.key_code, c.key_code) << c.name;
        EXPECT_EQ(m.editor.keyboard.repeat_count, c.repeat_count) << c.name;
        EXPECT_EQ(m.pc.keys_waiting(), c.left_waiting) << c.name;
    }
}

TEST(KeyService, PeekLeavesTheKeyAndCtrlBreakReadsAsAltX) {
    Machine m;
    // FFFFh is the answer for an empty buffer.
    EXPECT_EQ(shell::key_service(m.editor, shell::key_peek), 0xFFFF);
    m.type({keys::ctrl_break});
    // The peek already translates Ctrl-Break, so it agrees with the take below; only the take
    // lowers the waiting count from 1 to 0.
    EXPECT_EQ(shell::key_service(m.editor, shell::key_peek), keys::alt('X'));
    EXPECT_EQ(m.pc.keys_waiting(), 1u);
    EXPECT_EQ(shell::key_service(m.editor, shell::key_take), keys::alt('X'));
    EXPECT_EQ(m.pc.keys_waiting(), 0u);
}

}  // namespace
