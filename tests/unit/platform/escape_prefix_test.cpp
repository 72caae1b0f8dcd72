// Esc, then a letter within a second, as Alt with that letter: the rule as a
// table of keys and times, by the letter a key types (the window) and by the
// letter of the key pressed (the web page).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/escape_prefix.hpp"
#include "platform/pc_keys.hpp"

namespace {

using platform::escape_prefix_window;
using platform::EscapePrefix;
namespace keys = platform::keys;
using std::chrono::milliseconds;

std::uint16_t typed(char c) { return keys::key_for_character(static_cast<std::uint8_t>(c)); }

TEST(EscapePrefix, ALetterWithinTheWindowIsAltAnythingElseFollowsTheEsc) {
    const EscapePrefix::Clock::time_point t0{};
    const std::uint16_t s = typed('s'), capital_s = typed('S'), three = typed('3');
    struct Case {
        const char* what;
        milliseconds after;
        std::vector<std::uint16_t> typed;  // after the Esc
        std::vector<std::uint16_t> codes;
    };
    const Case cases[] = {
        {"a letter", milliseconds(300), {s}, {keys::alt('S')}},
        {"a capital", milliseconds(300), {capital_s}, {keys::alt('S')}},
        {"a letter at the last moment", escape_prefix_window - milliseconds(1), {s}, {keys::alt('S')}},
        {"a letter too late", escape_prefix_window, {s}, {keys::escape, s}},
        {"a digit: still a count", milliseconds(300), {three}, {keys::escape, three}},
        {"Enter", milliseconds(300), {keys::enter}, {keys::escape, keys::enter}},
        {"Alt-S itself", milliseconds(300), {keys::alt('S')}, {keys::escape, keys::alt('S')}},
        {"Esc, Esc, a letter", milliseconds(300), {keys::escape, s}, {keys::escape, keys::alt('S')}},
        {"nothing: the Esc alone, once its time is up", milliseconds(0), {}, {keys::escape}},
    };
    for (const Case& c : cases) {
        EscapePrefix prefix;
        std::vector<std::uint16_t> out;
        prefix.feed(keys::escape, t0, out);
        EXPECT_TRUE(out.empty()) << c.what;
        EXPECT_EQ(prefix.deadline(), t0 + escape_prefix_window) << c.what;
        prefix.timeout(t0 + c.after - milliseconds(1), out);  // a look before: nothing yet
        for (const std::uint16_t code : c.typed) {
            prefix.feed(code, t0 + c.after, out);
        }
        prefix.timeout(t0 + c.after + escape_prefix_window, out);
        EXPECT_EQ(out, c.codes) << c.what;
        EXPECT_FALSE(prefix.deadline().has_value()) << c.what;
    }
}

// The page names the key pressed: its letter decides, whatever the key
// typed, and a key with a modifier names none.
TEST(EscapePrefix, TheLetterOfTheKeyPressedDecidesAndOnlyALetter) {
    const EscapePrefix::Clock::time_point t0{};
    const std::uint16_t s = typed('s'), a = typed('a'), one = typed('1'), ctrl_s = keys::ctrl('S');
    struct Case {
        const char* what;
        std::uint16_t code;
        char letter;
        std::vector<std::uint16_t> codes;
    };
    const Case cases[] = {
        {"the S key", s, 'S', {keys::alt('S')}},
        {"the Q key where it types a: Alt-Q, as Alt with that key gives", a, 'Q', {keys::alt('Q')}},
        {"a digit: the Esc, then a count", one, '1', {keys::escape, one}},
        {"a key with a modifier names no letter", ctrl_s, '\0', {keys::escape, ctrl_s}},
    };
    for (const Case& c : cases) {
        EscapePrefix prefix;
        std::vector<std::uint16_t> out;
        prefix.feed(keys::escape, '\0', t0, out);
        prefix.feed(c.code, c.letter, t0 + milliseconds(400), out);
        EXPECT_EQ(out, c.codes) << c.what;
        EXPECT_FALSE(prefix.deadline().has_value()) << c.what;
    }
}

}  // namespace
