// The key reader: counts typed before a key, the literal state after a count
// worth 0, and the KeyCodes of character and extended keys.

#include <gtest/gtest.h>

#include <vector>

#include "shell/editor_fixture.hpp"
#include "shell/key_reader.hpp"

namespace {

using namespace shell_test;

struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::uint16_t key_code;
    std::uint8_t repeat_count;
    std::size_t left_waiting;
};

TEST(KeyReader, CountsLiteralsAndKeyCodes) {
    const std::uint16_t x = 0x2D78;
    const Case cases[] = {
        {"nothing typed", {}, 0x0000, 0, 0},
        {"1 2 Right", {digit('1'), digit('2'), key_right, x}, 0x4D00, 12, 1},
        {"3 a", {digit('3'), 0x1E61}, 0x0061, 3, 0},
        {"0 5: a plain digit", {digit('0'), digit('5')}, 0x0035, 0, 0},
        {"0 Right x: Right dropped", {digit('0'), key_right, x}, 0x0078, 0, 0},
        {"0 Ctrl-Break x: dropped too", {digit('0'), ctrl_break, x}, 0x0078, 0, 0},
        {"3 0 0 Up wraps to 44", {digit('3'), digit('0'), digit('0'), key_up}, 0x4800, 44, 0},
        {"2 5 6 then a digit: literal", {digit('2'), digit('5'), digit('6'), digit('7'), x}, 0x0037, 0, 1},
        {"2 5 7 Up wraps to 1", {digit('2'), digit('5'), digit('7'), key_up}, 0x4800, 1, 0},
        {"5 Ctrl-Break is Alt-X", {digit('5'), ctrl_break}, 0x2D00, 5, 0},
        {"keypad 4 with Num Lock counts", {0x4B34, key_up}, 0x4800, 4, 0},
        {"a key after a key waits", {0x1E61, 0x3062}, 0x0061, 0, 1},
        {"a code of FFFFh is taken, not left blocking", {0xFFFF, x}, 0x00FF, 0, 1},
        {"Enter", {0x1C0D}, 0x000D, 0, 0},
        {"Ctrl-Enter", {0x1C0A}, 0x000A, 0, 0},
        {"Esc", {0x011B}, 0x001B, 0, 0},
        {"space", {0x3920}, 0x0020, 0, 0},
        {"F7", {0x4100}, 0x4100, 0, 0},
        {"Shift-Tab", {0x0F00}, 0x0F00, 0, 0},
    };
    for (const Case& c : cases) {
        Machine m;
        for (const std::uint16_t key : c.keys) {
            m.pc.push_key(key);
        }
        m.editor.keyboard = {0x1234, 9};  // what an earlier pass left
        shell::read_key(m.editor);
        EXPECT_EQ(m.editor.keyboard.key_code, c.key_code) << c.name;
        EXPECT_EQ(m.editor.keyboard.repeat_count, c.repeat_count) << c.name;
        EXPECT_EQ(m.pc.keys_waiting(), c.left_waiting) << c.name;
    }
}

TEST(KeyService, PeekLeavesTheKeyAndCtrlBreakReadsAsAltX) {
    Machine m;
    EXPECT_EQ(shell::key_service(m.editor, shell::key_peek), 0xFFFF);
    m.type({ctrl_break});
    EXPECT_EQ(shell::key_service(m.editor, shell::key_peek), 0x2D00);
    EXPECT_EQ(m.pc.keys_waiting(), 1u);
    EXPECT_EQ(shell::key_service(m.editor, shell::key_take), 0x2D00);
    EXPECT_EQ(m.pc.keys_waiting(), 0u);
}

}  // namespace
