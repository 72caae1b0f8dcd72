// The painter sends only the rendition that differs from the terminal's:
// the change must be the shortest one that is understood, and it must land
// on exactly the rendition a whole sequence would have set.

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/attribute_style.hpp"
#include "platform/terminal/sgr_state.hpp"

namespace {

using namespace platform::terminal;

TEST(SgrState, TheShortestChangeThatIsUnderstood) {
    struct Case {
        const char* from;
        const char* to;
        // Whether the terminal understands codes that switch off a single attribute. Without them
        // only a reset removes one, and whatever stays must be set again after it: from 1;7 to 1
        // the change is 0;1.
        bool off_codes;
        const char* change;
    };
    // Single off codes compete with a reset on length. Dropping bold from 1;33;44 takes 22, since
    // a reset would have to repeat both colours. Dropping bold, underline, blink and reverse
    // together would take 22;24;25;27, so the bare 0 wins.
    const Case cases[] = {
        {"\x1b[0;38;5;19;48;5;16m", "\x1b[0;38;5;19;48;5;16m", true, ""},
        {"\x1b[0;38;5;19;48;5;16m", "\x1b[0;38;5;19;48;5;16;7m", true, "\x1b[7m"},
        {"\x1b[0;38;5;19;48;5;16;7m", "\x1b[0;38;5;19;48;5;16m", true, "\x1b[27m"},
        {"\x1b[0;38;5;19;48;5;16m", "\x1b[0;38;5;124;48;5;16m", true, "\x1b[38;5;124m"},
        {"\x1b[0;38;2;0;0;170;48;2;0;0;0m", "\x1b[0;38;2;0;0;170;48;2;0;0;0;5m", true, "\x1b[5m"},
        {"\x1b[0;1;33;44m", "\x1b[0;33;44m", true, "\x1b[22m"},              // the Linux console's bold
        {"\x1b[0;1;4;5;7m", "\x1b[0m", true, "\x1b[0m"},                   // the reset is shorter
        {"\x1b[0;93;44m", "\x1b[0;7m", true, "\x1b[0;7m"},                 // colours to the terminal's own
        {"\x1b[0;93;44m", "\x1b[0;93m", true, "\x1b[49m"},
        {"\x1b[0m", "\x1b[0;1;7m", false, "\x1b[1;7m"},                     // a VT100: on is understood
        {"\x1b[0;7m", "\x1b[0m", false, "\x1b[0m"},                         // off is not
        {"\x1b[0;1;7m", "\x1b[0;1m", false, "\x1b[0;1m"},
        {"\x1b[0;38;5;19;48;5;16m\x1b[7m", "\x1b[0;38;5;19;48;5;16m", true, "\x1b[27m"},  // a block's cell
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sgr_change(sgr_state_of(c.from), sgr_state_of(c.to), c.off_codes), c.change) << c.from << " " << c.to;
    }
}

TEST(SgrState, EveryChangeLandsWhereTheWholeSequenceWould) {
    for (const ColourDepth depth : {ColourDepth::none, ColourDepth::eight, ColourDepth::sixteen,
                                    ColourDepth::palette256, ColourDepth::truecolor}) {
        for (const bool monochrome : {false, true}) {
            // Every look the painter uses, of a spread of attributes, into every other.
            std::vector<std::string> looks;
            // A step of 7 gives 37 attributes that vary both ink and background; with four looks
            // each, 148 looks are paired in both directions, and each with itself.
            for (int a = 0; a < 256; a += 7) {
                const auto attribute = static_cast<std::uint8_t>(a);
                looks.push_back(attribute_sgr(attribute, monochrome, depth));
                looks.push_back(attribute_sgr(attribute, monochrome, depth) + "\x1b[7m");
                looks.push_back(cursor_sgr(attribute, monochrome, depth));
                looks.push_back(cursor_sgr(attribute, monochrome, depth, true));
            }
            for (const std::string& from : looks) {
                for (const std::string& to : looks) {
                    const std::string change = sgr_change(sgr_state_of(from), sgr_state_of(to), depth != ColourDepth::none);
                    // Parsing the old look with the change appended stands in for the terminal:
                    // codes accumulate, so the result must equal the target parsed alone.
                    EXPECT_EQ(sgr_state_of(from + change), sgr_state_of(to)) << from << " -> " << to;
                    // The whole target sequence begins with a reset and works from any state, so a
                    // change longer than it is never justified.
                    EXPECT_LE(change.size(), to.size());
                    if (depth == ColourDepth::none) {
                        // These switch off bold, underline, blink, reverse, ink and background one
                        // by one, which a terminal at this depth may not understand.
                        for (const char* off : {"22", "24", "25", "27", "39", "49"}) {
                            EXPECT_EQ(change.find(off), std::string::npos) << change;
                        }
                    }
                }
            }
        }
    }
}

TEST(SgrState, ReadsWhatTheLooksAreMadeOf) {
    SgrState blue_on_black;
    // A colour is kept as its parameter text, so the numbers within it must not be read as
    // attributes of their own.
    blue_on_black.foreground = "38;2;0;0;170";
    blue_on_black.background = "48;2;0;0;0";
    EXPECT_EQ(sgr_state_of("\x1b[0;38;2;0;0;170;48;2;0;0;0m"), blue_on_black);
    SgrState marked = blue_on_black;
    marked.reverse = true;
    marked.blink = true;
    // The 5 after the background's three components is blink, and the second sequence adds reverse
    // without clearing anything.
    EXPECT_EQ(sgr_state_of("\x1b[0;38;2;0;0;170;48;2;0;0;0;5m\x1b[7m"), marked);
    SgrState bold_yellow;
    bold_yellow.bold = true;
    bold_yellow.foreground = "33";
    bold_yellow.background = "104";
    // Underline is set by 4 and taken back by 24, so it leaves no trace in the state.
    EXPECT_EQ(sgr_state_of("\x1b[0;4;1;33;104m\x1b[24m"), bold_yellow);
    EXPECT_EQ(sgr_state_of("\x1b[0;38;5;19;1m\x1b[0m"), SgrState{});
}

}  // namespace
