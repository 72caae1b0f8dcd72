#include <gtest/gtest.h>

#include <array>

#include "platform/presentation/monochrome_attribute.hpp"
#include "platform/terminal/attribute_style.hpp"
#include "platform/terminal/capabilities.hpp"

namespace {

using namespace platform::terminal;

TEST(AttributeStyle, ColourAttributesAtEveryDepth) {
    struct Case {
        std::uint8_t attribute;
        ColourDepth depth;
        const char* sgr;
    };
    const Case cases[] = {
        {0x01, ColourDepth::truecolor, "\x1b[0;38;2;0;0;170;48;2;0;0;0m"},
        {0x9E, ColourDepth::truecolor, "\x1b[0;38;2;255;255;85;48;2;0;0;170;5m"},
        {0x01, ColourDepth::palette256, "\x1b[0;38;5;19;48;5;16m"},
        {0x74, ColourDepth::palette256, "\x1b[0;38;5;124;48;5;248m"},
        {0x1E, ColourDepth::sixteen, "\x1b[0;93;44m"},
        {0x06, ColourDepth::sixteen, "\x1b[0;33;40m"},
        {0x1E, ColourDepth::eight, "\x1b[0;1;33;44m"},
        // Without colours: what stands out in colour still stands out.
        {0x07, ColourDepth::none, "\x1b[0m"},
        {0x1F, ColourDepth::none, "\x1b[0;1m"},
        {0x70, ColourDepth::none, "\x1b[0;7m"},
        {0xF4, ColourDepth::none, "\x1b[0;7;5m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(attribute_sgr(c.attribute, false, c.depth), c.sgr) << int(c.attribute);
    }
}

TEST(AttributeStyle, MonochromeRules) {
    struct Case {
        std::uint8_t attribute;
        const char* sgr;
    };
    const Case cases[] = {
        {0x07, "\x1b[0m"},   {0x0F, "\x1b[0;1m"},   {0x01, "\x1b[0;4m"}, {0x09, "\x1b[0;4;1m"},
        {0x70, "\x1b[0;7m"}, {0xF0, "\x1b[0;7;5m"}, {0x00, "\x1b[0m"},   {0x88, "\x1b[0m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(attribute_sgr(c.attribute, true, ColourDepth::truecolor), c.sgr) << int(c.attribute);
    }
    EXPECT_TRUE(platform::presentation::monochrome_attribute(0x00).invisible);
    EXPECT_TRUE(platform::presentation::monochrome_attribute(0x08).invisible);
    EXPECT_FALSE(platform::presentation::monochrome_attribute(0x07).invisible);
}

// The cell under the cursor: its colours swapped (by reverse video where bold
// does not brighten the ink, so written out at eight), a one-coloured cell a block
// against it, reverse video toggled where there are no colours.
TEST(AttributeStyle, TheCursorCellStandsOutFromTheCell) {
    struct Case {
        std::uint8_t attribute;
        bool monochrome;
        ColourDepth depth;
        const char* sgr;
    };
    const Case cases[] = {
        {0x01, false, ColourDepth::truecolor, "\x1b[0;38;2;0;0;170;48;2;0;0;0;7m"},
        {0x9E, false, ColourDepth::truecolor, "\x1b[0;38;2;255;255;85;48;2;0;0;170;7;5m"},
        {0x00, false, ColourDepth::truecolor, "\x1b[0;38;2;170;170;170;48;2;170;170;170m"},  // black on black
        {0x77, false, ColourDepth::truecolor, "\x1b[0;38;2;0;0;0;48;2;0;0;0m"},
        {0x1E, false, ColourDepth::sixteen, "\x1b[0;93;44;7m"},
        {0x1E, false, ColourDepth::eight, "\x1b[0;34;43m"},
        {0x19, false, ColourDepth::eight, "\x1b[0;37;47m"},  // bright blue on blue is one colour here
        {0x07, false, ColourDepth::none, "\x1b[0;7m"},
        {0x70, false, ColourDepth::none, "\x1b[0m"},
        {0x1F, false, ColourDepth::none, "\x1b[0;1;7m"},
        {0x07, true, ColourDepth::truecolor, "\x1b[0;7m"},
        {0x01, true, ColourDepth::truecolor, "\x1b[0;7m"},
        {0x0F, true, ColourDepth::truecolor, "\x1b[0;7;1m"},
        {0x70, true, ColourDepth::truecolor, "\x1b[0m"},
        {0x00, true, ColourDepth::truecolor, "\x1b[0;7m"},  // a cell that shows nothing: a lit block
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cursor_sgr(c.attribute, c.monochrome, c.depth), c.sgr) << int(c.attribute);
    }
    // In a block, whose cells are in reverse video, the cursor's cell shows
    // as it would outside it; a one-coloured one stays the block against it.
    const Case in_block[] = {
        {0x01, false, ColourDepth::truecolor, "\x1b[0;38;2;0;0;170;48;2;0;0;0m"},
        {0x00, false, ColourDepth::truecolor, "\x1b[0;38;2;170;170;170;48;2;170;170;170m"},
        {0x07, false, ColourDepth::none, "\x1b[0m"},
        {0x07, true, ColourDepth::truecolor, "\x1b[0m"},
    };
    for (const Case& c : in_block) {
        EXPECT_EQ(cursor_sgr(c.attribute, c.monochrome, c.depth, true), c.sgr) << int(c.attribute);
    }
    for (const ColourDepth depth : {ColourDepth::none, ColourDepth::eight, ColourDepth::sixteen,
                                    ColourDepth::palette256, ColourDepth::truecolor}) {
        for (const bool monochrome : {false, true}) {
            for (int a = 0; a < 256; ++a) {
                const auto attribute = static_cast<std::uint8_t>(a);
                EXPECT_NE(cursor_sgr(attribute, monochrome, depth), attribute_sgr(attribute, monochrome, depth))
                    << a << " " << monochrome << " " << static_cast<int>(depth);

            }
        }
    }
}

TEST(AttributeStyle, NearestOf256IsTheClosestFixedColour) {
    // Worked out by hand from xterm's cube (0, 95, 135, 175, 215, 255) and
    // grey ramp (8 + 10n): the first of the closest by squared distance,
    // never one of the 16 the terminal sets itself.
    constexpr std::array<std::uint8_t, 16> nearest = {
        16, 19, 34, 37, 124, 127, 130, 248,  // black .. light grey
        240, 63, 83, 87, 203, 207, 227, 231,  // dark grey .. white
    };
    for (std::size_t i = 0; i < cga_palette.size(); ++i) {
        EXPECT_EQ(nearest_256(cga_palette[i]), nearest[i]) << "CGA colour " << i;
    }
    EXPECT_EQ(xterm_colour(19), (Rgb{0, 0, 175}));
    EXPECT_EQ(xterm_colour(232), (Rgb{8, 8, 8}));
    EXPECT_EQ(xterm_colour(248), (Rgb{168, 168, 168}));
}

TEST(Capabilities, FromTermColortermAndTerminfo) {
    struct Case {
        const char* term;
        const char* colorterm;
        TerminfoFacts facts;
        Capabilities expected;
    };
    const TerminfoFacts none{};
    const Case cases[] = {
        {"xterm-256color", "", {true, 256, true}, {ColourDepth::palette256, true, true, true, false, true}},
        {"xterm-256color", "truecolor", {true, 256, true}, {ColourDepth::truecolor, true, true, true, false, true}},
        {"xterm", "24bit", {true, 8, true}, {ColourDepth::truecolor, true, true, true, false, true}},
        {"linux", "", {true, 8, false}, {ColourDepth::eight, false, false, false}},
        {"vt100", "", {true, -1, false}, {ColourDepth::none, false, true, false}},
        {"xterm-mono", "", {true, -1, true}, {ColourDepth::none, true, true, true, false, true}},
        {"unknown-terminal", "", none, {ColourDepth::sixteen, false, true, false}},
        {"xterm-kitty", "truecolor", {true, 256, true}, {ColourDepth::truecolor, true, true, true, true, true}},
        {"screen-256color", "", none, {ColourDepth::palette256, true, true, true, false, true}},
        {"foo", "", {true, 16, true}, {ColourDepth::sixteen, true, true, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decide_capabilities(c.term, c.colorterm, c.facts), c.expected) << c.term << " " << c.colorterm;
    }
}

}  // namespace
