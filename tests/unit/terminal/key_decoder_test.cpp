// The decoder as a table: bytes as a terminal sends them, the BIOS keys and
// mouse events they stand for. No terminal is involved.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc_keys.hpp"
#include "platform/terminal/key_decoder.hpp"

namespace {

using namespace platform::terminal;
namespace keys = platform::keys;

const Clock::time_point t0{};

// The key that types `c` (a CP437 byte), as the BIOS gives it.
std::uint16_t typed(char c) { return keys::key_for_character(static_cast<std::uint8_t>(c)); }
constexpr std::uint16_t f(int n) { return keys::function(n); }

// Feeds every byte at t0, then lets the longest Esc wait pass.
std::vector<InputEvent> decode(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<InputEvent> out;
    for (const char c : bytes) {
        decoder.feed(static_cast<std::uint8_t>(c), t0, out);
    }
    decoder.timeout(t0 + escape_prefix_window, out);
    EXPECT_FALSE(decoder.deadline().has_value()) << bytes;
    return out;
}

std::vector<std::uint16_t> keys_of(const std::vector<InputEvent>& events) {
    std::vector<std::uint16_t> codes;
    for (const InputEvent& e : events) {
        EXPECT_EQ(e.kind, InputEvent::Kind::key);
        codes.push_back(e.key);
    }
    return codes;
}

TEST(KeyDecoder, KeysAsTerminalsSendThem) {
    struct Case {
        std::string bytes;
        std::vector<std::uint16_t> codes;
    };
    const Case cases[] = {
        {"aZ5 ", {typed('a'), typed('Z'), typed('5'), keys::space}},
        {"\r", {keys::enter}},
        {"\n", {keys::ctrl_j}},
        {"\x1b[13;5u", {keys::ctrl_enter}},
        {"\x1b[27;5;13~", {keys::ctrl_enter}},
        {"\x1b[13u", {keys::enter}},
        {"\x1b", {keys::escape}},
        {"\x1b\x1b", {keys::escape, keys::escape}},
        {"\t", {keys::tab}},
        {"\x1b[Z", {keys::shift_tab}},
        {"\x7f", {keys::backspace}},
        {"\x08", {keys::backspace}},
        {"\x01\x13\x1a", {keys::ctrl('A'), keys::ctrl('S'), keys::ctrl('Z')}},
        {std::string(1, '\0'), {0x0300}},  // Ctrl-2, which types 00h: no name of its own
        {"\x1c", {0x2B1C}},                // Ctrl-Backslash: none either
        {"\x1bx\x1bL\x1b" "5", {keys::alt('x'), keys::alt('L'), keys::alt('5')}},
        {"\xf8\xb1", {keys::alt('x'), keys::alt('1')}},  // 8-bit meta: Alt-x, Alt-1
        {"\x1b-", {keys::escape, typed('-')}},
        // F1..F10 in the xterm, VT and Linux console forms.
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", {f(1), f(2), f(3), f(4)}},
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {f(1), f(2), f(3), f(4), f(5)}},
        {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {f(6), f(7), f(8), f(9), f(10)}},
        {"\x1b[[A\x1b[[E", {f(1), f(5)}},
        {"\x1b[1;2P\x1b[23~", {f(1)}},  // Shift-F1 as F1; F11 has no BIOS key here
        // The cursor block: CSI, SS3 (application cursor keys), rxvt and modifiers.
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {keys::up, keys::down, keys::right, keys::left}},
        {"\x1bOA\x1bOB\x1bOC\x1bOD", {keys::up, keys::down, keys::right, keys::left}},
        {"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
         {keys::home, keys::end, keys::home, keys::end, keys::home, keys::end, keys::home, keys::end}},
        {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {keys::page_up, keys::page_down, keys::insert, keys::del}},
        {"\x1b[1;5A\x1b[3;2~\x1b[2$", {keys::up, keys::del, keys::insert}},
        // The keypad in application mode.
        {"\x1bOp\x1bOw\x1bOn\x1bOk\x1bOM",
         {keys::keypad_key('0'), keys::keypad_key('7'), keys::keypad_key('.'), keys::keypad_key('+'), keys::enter}},
        // UTF-8 to the CP437 byte; what CP437 lacks is dropped.
        {"\xc3\xa9\xe2\x94\x82\xe2\x82\xac!", {typed('\x82'), typed('\xB3'), typed('!')}},
        // kitty's keyboard protocol (flag 1): Esc, Alt and Ctrl as CSI u, the
        // keypad under its own code points; Ctrl-C stays Ctrl-Break.
        {"\x1b[27u\x1b[97;3u\x1b[106;5u\x1b[99;5u", {keys::escape, keys::alt('a'), keys::ctrl_j, keys::ctrl_break}},
        {"\x1b[57399u\x1b[57414u\x1b[57419u\x1b[57426u",
         {keys::keypad_key('0'), keys::keypad_key('\r'), keys::up, keys::del}},
        // Bracketed paste, if a terminal was left with it on: the text as typed.
        {"\x1b[200~ab\x1b[201~", {typed('a'), typed('b')}},
        // Not keys: focus reports, answers to queries, overlong UTF-8, wheel.
        {"\x1b[I\x1b[?1;2c\xe0\x80\xaf\x1b[<64;1;1M", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys_of(decode(c.bytes)), c.codes) << testing::PrintToString(c.bytes);
    }
}

TEST(KeyDecoder, CtrlZReportedAsAKeyIsTheSuspendKey) {
    EXPECT_EQ(decode("\x1b[122;5u"), std::vector<InputEvent>{InputEvent::suspend()});
    EXPECT_EQ(keys_of(decode("\x1a")), std::vector<std::uint16_t>{keys::ctrl('Z')});  // the byte: a key like any
}

TEST(KeyDecoder, MouseReportsInSgrAndX10Forms) {
    using A = MouseAction;
    using B = MouseButton;
    struct Case {
        std::string bytes;
        std::vector<MouseEvent> events;
    };
    const Case cases[] = {
        {"\x1b[<0;5;3M\x1b[<0;5;3m", {{A::press, B::left, 4, 2}, {A::release, B::left, 4, 2}}},
        {"\x1b[<2;40;30M\x1b[<1;1;1M", {{A::press, B::right, 39, 29}, {A::press, B::middle, 0, 0}}},
        {"\x1b[<32;7;8M\x1b[<35;7;8M", {{A::motion, B::left, 6, 7}, {A::motion, B::none, 6, 7}}},
        {"\x1b[M !!\x1b[M#!!", {{A::press, B::left, 0, 0}, {A::release, B::none, 0, 0}}},
        {"\x1b[M\"*(\x1b[M@*(", {{A::press, B::right, 9, 7}, {A::motion, B::left, 9, 7}}},
        {"\x1b[<0;5M\x1b[<0;5;3X", {}},
        // Alt held: the Meta bit, on a press, a motion and a release.
        {"\x1b[<8;2;3M\x1b[<40;4;5M\x1b[<8;4;5m",
         {{A::press, B::left, 1, 2, true}, {A::motion, B::left, 3, 4, true}, {A::release, B::left, 3, 4, true}}},
    };
    for (const Case& c : cases) {
        std::vector<MouseEvent> got;
        for (const InputEvent& e : decode(c.bytes)) {
            ASSERT_EQ(e.kind, InputEvent::Kind::mouse) << testing::PrintToString(c.bytes);
            got.push_back(e.mouse);
        }
        EXPECT_EQ(got, c.events) << testing::PrintToString(c.bytes);
    }
}

TEST(KeyDecoder, EscWaitsForItsTimeoutAndASequenceDoesNot) {
    KeyDecoder decoder;
    std::vector<InputEvent> out;
    decoder.feed(0x1B, t0, out);
    ASSERT_TRUE(decoder.deadline().has_value());
    EXPECT_EQ(*decoder.deadline(), t0 + escape_prefix_window);
    decoder.timeout(t0 + escape_prefix_window - std::chrono::milliseconds(1), out);
    EXPECT_TRUE(out.empty());
    // The rest of the sequence in a later read, still in time: one key.
    decoder.feed('[', t0 + std::chrono::milliseconds(5), out);
    EXPECT_EQ(*decoder.deadline(), t0 + escape_timeout);  // a sequence waits no longer than that
    decoder.feed('A', t0 + std::chrono::milliseconds(5), out);
    EXPECT_EQ(keys_of(out), std::vector<std::uint16_t>{keys::up});
    EXPECT_FALSE(decoder.deadline().has_value());

    out.clear();
    decoder.feed(0x1B, t0, out);
    decoder.timeout(t0 + escape_prefix_window, out);
    decoder.feed('x', t0 + escape_prefix_window, out);  // after the wait: Esc, then x
    EXPECT_EQ(keys_of(out), (std::vector<std::uint16_t>{keys::escape, typed('x')}));
}

// Esc typed by hand, then a key a moment later: a letter is Alt with it, so
// Alt-S works on any terminal; any other key leaves Esc as it was, a key of
// its own before it. Past the sequence window nothing is a sequence any more.
TEST(KeyDecoder, EscThenALetterTypedWithinTheWindowIsAlt) {
    using std::chrono::milliseconds;
    constexpr std::uint16_t alt_s = keys::alt('S');
    struct Case {
        const char* what;
        milliseconds after;
        std::string bytes;
        std::vector<std::uint16_t> codes;
    };
    const Case cases[] = {
        {"a letter at once (a terminal's prefix)", milliseconds(0), "s", {alt_s}},
        {"a letter, typed", milliseconds(400), "s", {alt_s}},
        {"a capital, typed", milliseconds(400), "S", {alt_s}},
        {"a letter at the window's last moment", escape_prefix_window - milliseconds(1), "s", {alt_s}},
        {"a letter too late", escape_prefix_window, "s", {keys::escape, typed('s')}},
        {"a digit, typed: still a count", milliseconds(400), "3", {keys::escape, typed('3')}},
        {"a digit at once (a terminal's prefix)", milliseconds(0), "3", {keys::alt('3')}},
        {"Enter, typed", milliseconds(400), "\r", {keys::escape, keys::enter}},
        {"a second Esc, typed, then a letter", milliseconds(400), "\x1bs", {keys::escape, alt_s}},
        {"an arrow, typed", milliseconds(400), "\x1b[A", {keys::escape, keys::up}},
        {"[ typed by hand: no sequence", milliseconds(400), "[A", {keys::escape, typed('['), typed('A')}},
        {"O typed by hand: a letter", milliseconds(400), "O", {keys::alt('O')}},
        {"a character in UTF-8, typed", milliseconds(400), "\xc3\xa9", {keys::escape, typed('\x82')}},
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        std::vector<InputEvent> out;
        decoder.feed(0x1B, t0, out);
        decoder.timeout(t0 + c.after, out);  // the front-end looks whenever it wakes
        for (const char b : c.bytes) {
            decoder.feed(static_cast<std::uint8_t>(b), t0 + c.after, out);
        }
        decoder.timeout(t0 + c.after + escape_prefix_window, out);
        EXPECT_EQ(keys_of(out), c.codes) << c.what;
        EXPECT_FALSE(decoder.deadline().has_value()) << c.what;
    }
}

TEST(KeyDecoder, NoiseNeverHoldsTheDecoder) {
    // A runaway parameter string is dropped, and the next key comes through.
    const std::vector<InputEvent> out = decode("\x1b[" + std::string(100, '1') + "~a");
    EXPECT_EQ(keys_of(out), std::vector<std::uint16_t>{typed('a')});
    // A control byte inside a sequence ends it and counts on its own.
    EXPECT_EQ(keys_of(decode("\x1b[1\r")), std::vector<std::uint16_t>{keys::enter});
}

}  // namespace

// A report whose numbers no terminal sends is refused whole: never wrapped
// into another cell or clamped into a key it did not mean, and never left
// holding the decoder, so the key after it comes through.
TEST(KeyDecoder, NumbersOutOfRangeRefuseTheirSequence) {
    const std::string refused[] = {
        "\x1b[<0;-2147483648;5M",               // a sign: the int it overflowed
        "\x1b[<0;2147483648;5M",                // past a 32-bit int
        "\x1b[<0;99999999999999999999;5M",      // past 64 bits
        "\x1b[<0;65536;1M",                     // past the largest terminal
        "\x1b[<0;1;65536m",
        "\x1b[<256;1;1M",                       // the button code is a byte
        "\x1b[<0;0;1M",                         // cells count from 1
        "\x1b[<+0;1;1M",
        "\x1b[<0;1;1;1M",                       // one field too many
        "\x1b[M\x1f!!",                         // X10: button below its offset
        "\x1b[M !\x20",                         // X10: row 0
        "\x1b[27;5;4294967309~",                // 2^32 + 13: it wrapped to Ctrl-@
        "\x1b[4294967393u",                     // 2^32 + 97 as CSI u: the same
        "\x1b[1114112u",                        // past the last code point
        "\x1b[97:99999999999;5u",               // a sub-parameter out of range
        "\x1b[1?2~",                            // a private byte inside the numbers
        "\xf4\x90\x80\x80",                     // UTF-8 past U+10FFFF
        "\xed\xa0\x80",                         // a UTF-16 surrogate
    };
    for (const std::string& bytes : refused) {
        EXPECT_EQ(keys_of(decode(bytes + "a")), std::vector<std::uint16_t>{typed('a')})
            << testing::PrintToString(bytes);
    }
    // The bounds themselves still count, and a number's size is its value,
    // not its digits.
    const std::vector<InputEvent> edge = decode("\x1b[<0;65535;65535M\x1b[<255;1;1m");
    ASSERT_EQ(edge.size(), 1u);  // 255: wheel and extra-button bits, no PC button
    EXPECT_EQ(edge[0].mouse, (MouseEvent{MouseAction::press, MouseButton::left, 65534, 65534}));
    EXPECT_EQ(keys_of(decode("\x1b[0000000000000000000003~\x1b[97:65;5u")),
              (std::vector<std::uint16_t>{keys::del, keys::ctrl('A')}));
}

// Alt as each terminal sends it. xterm, once asked (1036, 1039), and tmux
// send an Esc prefix; the Linux console an Esc prefix or, in its meta-bit
// mode, the byte with bit 7 set, even in UTF-8 mode, where Alt-s (F3h) and
// its neighbours start what looks like a character. A stock xterm that was
// not asked sends Alt-x as U+00F8 in a UTF-8 locale: that is the character ø
// on the keyboards that have it, so it is taken as a character (CP437 lacks
// ø; ó is A2h), never as an Alt key.
TEST(KeyDecoder, AltAsXtermTmuxAndTheLinuxConsoleSendIt) {
    constexpr std::uint16_t alt_x = keys::alt('X'), alt_s = keys::alt('S'), alt_d = keys::alt('D'),
                            alt_l = keys::alt('L'), alt_r = keys::alt('R'), alt_1 = keys::alt('1');
    const std::uint16_t a = typed('a');
    struct Case {
        const char* terminal;
        std::string bytes;
        std::vector<std::uint16_t> codes;
    };
    const Case cases[] = {
        {"xterm, Esc prefix", "\x1bx\x1bs\x1b" "d\x1bl\x1br", {alt_x, alt_s, alt_d, alt_l, alt_r}},
        {"xterm, not asked, UTF-8", "\xc3\xb8\xc3\xb3\xc3\xa4", {typed('\xA2'), typed('\x84')}},
        {"xterm, not asked, 8-bit", "\xf8\xf3", {alt_x, alt_s}},
        {"tmux", "\x1bx\x1bs", {alt_x, alt_s}},
        {"tmux, extended keys", "\x1b[27;3;120~\x1b[115;3u", {alt_x, alt_s}},
        {"Linux console, meta bit", "\xf8\xb1", {alt_x, alt_1}},
        {"Linux console, meta bit, a lead alone", "\xf3", {alt_s}},
        {"Linux console, meta bit, a lead then a key", "\xf3" "a", {alt_s, a}},
        {"Linux console, meta bit, two leads", "\xe4\xec\xf2", {alt_d, alt_l, alt_r}},
        {"Linux console, meta bit, lead and continuation", "\xf3\xb1" "a", {alt_s, alt_1, a}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys_of(decode(c.bytes)), c.codes) << c.terminal;
    }
}
