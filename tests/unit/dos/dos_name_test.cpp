// The DOS name rules: what the editor's name bytes mean as a DOS name, and
// which names DOS refuses.

#include "platform/dos/dos_name.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace platform::dos {
namespace {

using test_support::bytes;

struct NameCase {
    std::string_view given;
    std::string_view dos;  // empty: refused
    friend void PrintTo(const NameCase& c, std::ostream* os) {
        *os << ::testing::PrintToString(std::string(c.given));
    }
};

class DosNameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(DosNameRules, ParsesAsDosDoes) {
    const auto parsed = parse_dos_name(bytes(GetParam().given));
    if (GetParam().dos.empty()) {
        EXPECT_FALSE(parsed.has_value()) << parsed->text();
    } else {
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->text(), GetParam().dos);
    }
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Names, DosNameRules,
    ::testing::Values(
        // The editor's 8 name characters, blank-padded, then ".trk".
        NameCase{"DEFAULT .trk", "DEFAULT.TRK"}, NameCase{"x       .trk", "X.TRK"},
        NameCase{"ABCDEFGH.trk", "ABCDEFGH.TRK"}, NameCase{"a.TR ", "A.TR"}, NameCase{"readme", "README"},
        NameCase{"A.", "A"}, NameCase{"alphab~1.trk", "ALPHAB~1.TRK"},
        // A zero byte ends the name; 80h..FFh are characters, kept as they are.
        NameCase{"A.TRK\0../etc"sv, "A.TRK"}, NameCase{"caf\x82.trk", "CAF\x82.TRK"},
        // Refused: outside the current directory, blanks inside, a dot among
        // the name characters, parts too long or empty, control codes.
        NameCase{"../x", ""}, NameCase{"a/b", ""}, NameCase{"..", ""}, NameCase{".trk", ""},
        NameCase{"A B.trk", ""}, NameCase{" AB.trk", ""}, NameCase{"A.B.trk", ""}, NameCase{"A.B     .trk", ""},
        NameCase{"ABCDEFGHI.trk", ""}, NameCase{"A.TRKS", ""}, NameCase{"A.T K", ""}, NameCase{"", ""},
        NameCase{"        .trk", ""}, NameCase{"A\x01.trk", ""}, NameCase{"A\x1F.trk", ""},
        NameCase{"A\x7F.trk", ""}, NameCase{"\0A.TRK"sv, ""}));

TEST(DosNames, RefusesEveryPunctuationDosRefuses) {
    for (const char c : std::string_view("\"*+,/:;<=>?[\\]|")) {
        const std::string name = std::string("A") + c + "B.TRK";
        EXPECT_FALSE(parse_dos_name(bytes(name))) << name;
    }
    for (const std::string_view ok : {"A-B_C.TRK", "!#$%&'()", "{}^@`~.TRK"}) {
        EXPECT_TRUE(parse_dos_name(bytes(ok))) << ok;
    }
}

TEST(DosNames, HostSpellingIsCodePage437InUtf8) {
    EXPECT_EQ(host_spelling("CAF\x82.TRK"), "CAF\xC3\xA9.TRK");  // 82h: é
    EXPECT_EQ(host_spelling("\xDB\xFF"), "\xE2\x96\x88\xC2\xA0");  // DBh: █, FFh: no-break space
    EXPECT_EQ(host_spelling("PLAIN.TRK"), "PLAIN.TRK");
}

}  // namespace
}  // namespace platform::dos
