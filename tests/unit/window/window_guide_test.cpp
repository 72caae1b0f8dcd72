// The guide beside the page in the window: where it goes for the window's
// size, what its picture holds, and the window making room for it once the
// session hands one over, the page's clicks still reaching their cells.

#include <gtest/gtest.h>

#include <SDL.h>

#include <bit>
#include <cstdlib>

#include "platform/guide_text.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/built_in_font.hpp"
#include "platform/window/guide_picture.hpp"
#include "platform/window/layout.hpp"
#include "platform/window/palette.hpp"
#include "platform/window/window_front_end.hpp"
#include "window_support.hpp"

namespace {

using namespace window_test;
namespace win = platform::window;
using win::GuidedLayout;
using win::Rect;

TEST(GuideLayout, BesideThePageWhereThirtyColumnsFitElseThePageAlone) {
    struct Case {
        int window_w, window_h;
        Rect screen, guide;
        int text_scale, columns, rows;
    };
    for (const Case c : {
             // 640 + a gap + 40 columns of 8 + a gap: the opening width at scale 1.
             Case{976, 480, {4, 0, 640, 480}, {652, 0, 320, 480}, 1, 40, 30},
             Case{896, 480, {4, 0, 640, 480}, {652, 0, 240, 480}, 1, 30, 30},
             Case{895, 480, {127, 0, 640, 480}, {}, 1, 0, 0},  // 29 columns: no guide
             // Twice the page; the text at the same size, at most 60 columns.
             Case{2000, 960, {116, 0, 1280, 960}, {1404, 0, 480, 960}, 1, 60, 60},
             // Three times: the text twice as large.
             Case{2600, 1500, {12, 30, 1920, 1440}, {1948, 30, 640, 1440}, 2, 40, 45},
             Case{320, 480, {0, 120, 320, 240}, {}, 1, 0, 0},  // smaller than the page
         }) {
        const GuidedLayout got = win::place_with_guide(c.window_w, c.window_h, 640, 16);
        const std::string what = std::to_string(c.window_w) + "x" + std::to_string(c.window_h);
        if (c.columns >= win::guide_fewest_columns) {
            EXPECT_EQ(got, (GuidedLayout{c.screen, c.guide, c.text_scale, c.columns, c.rows})) << what;
        } else {
            EXPECT_EQ(got.screen, win::place_screen(c.window_w, c.window_h, 640)) << what;
            EXPECT_EQ(got.guide, Rect{}) << what;
        }
    }
    EXPECT_EQ(win::width_with_guide(640, 1, 40), 976);
}

// The window opens with the guide beside the page wherever the display has
// room for both, at the largest scale that leaves the room.
TEST(GuideLayout, TheWindowOpensWithRoomForTheGuideWhereTheDisplayHasIt) {
    struct Case {
        int usable_w, usable_h, wanted;
        Rect opened;
    };
    for (const Case c : {
             Case{1920, 1040, 0, {0, 0, 1616, 960}},   // twice the page, the guide beside
             Case{1440, 1040, 0, {0, 0, 976, 480}},    // 4:3: only once the page leaves room
             Case{3840, 2100, 0, {0, 0, 3232, 1920}},
             Case{900, 700, 0, {0, 0, 640, 480}},      // no room at all: the page alone
             Case{0, 0, 0, {0, 0, 640, 480}},          // a display that says nothing
             Case{1920, 1040, 3, {0, 0, 1920, 1440}},  // a scale asked for is kept, guide or not
             Case{1920, 1040, 1, {0, 0, 976, 480}},
         }) {
        EXPECT_EQ(win::opening_size(c.usable_w, c.usable_h, 640, c.wanted, 40), c.opened)
            << c.usable_w << "x" << c.usable_h << " scale " << c.wanted;
    }
}

TEST(GuidePicture, HeadingsWhiteTextGreyEachFontPixelASquareOfTheScale) {
    const std::vector<platform::GuideLine> lines = {{"A", true}, {"AAA", false}, {"A", false}};
    constexpr int scale = 2;
    constexpr int glyph_lines = win::guide_glyph_lines;
    GuidedLayout layout;
    layout.text_scale = scale;
    layout.columns = 2;  // the third A of the second line is left out
    layout.rows = 2;     // and so is the third line
    layout.guide = {0, 0, 2 * 8 * scale, 2 * glyph_lines * scale};
    const Image picture = win::guide_picture(lines, layout);
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 64);
    const auto& glyph = win::built_in_font['A'];
    int glyph_pixels = 0;
    for (const std::uint8_t row : glyph) {
        glyph_pixels += std::popcount(row);
    }
    int lit = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            lit += picture.at(x, y) == Rgb{} ? 0 : 1;
        }
    }
    EXPECT_EQ(lit, 3 * glyph_pixels * scale * scale);  // three A's, each pixel a 2x2 square
    struct Drawn {
        int column;
        int row;
        Rgb ink;
    };
    for (const Drawn a : {Drawn{0, 0, win::mono_bright}, Drawn{0, 1, win::mono_normal}, Drawn{1, 1, win::mono_normal}}) {
        for (int line = 0; line < glyph_lines; ++line) {
            for (int bit = 0; bit < 8; ++bit) {
                const bool on = (glyph[static_cast<std::size_t>(line)] & (0x80 >> bit)) != 0;
                const int x = (a.column * 8 + bit) * scale + scale - 1;
                const int y = (a.row * glyph_lines + line) * scale + scale - 1;
                EXPECT_EQ(picture.at(x, y), on ? a.ink : Rgb{}) << a.column << "," << a.row << " line " << line;
            }
        }
    }
}

class WindowGuide : public testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void SetUp() override {
        ASSERT_TRUE(window.is_open()) << window.error();
        pc.attach(&window);
    }
    void TearDown() override { pc.attach(nullptr); }

    platform::pc::Pc pc{platform::pc::vga_profile, true};
    win::WindowFrontEnd window{pc, win::GlyphSource(), win::WindowOptions{1, "test"}};
};

TEST_F(WindowGuide, OpensWideEnoughMovesThePageAsideAndClicksStillReachTheirCells) {
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    if (usable.w < win::width_with_guide(640, 1, 40)) {
        GTEST_SKIP() << "the dummy display is narrower than a page and a guide";
    }
    // Until the session hands a guide over, the page stands alone, in the
    // middle of a window opened wide enough for both.
    EXPECT_EQ(window.layout().guide, Rect{});
    const Rect alone = window.screen();
    EXPECT_EQ(alone.x, (win::width_with_guide(640, 1, 40) - 640) / 2);

    platform::GuideState state;
    window.show_guide(state);
    window.pump(false);
    const GuidedLayout beside = window.layout();
    EXPECT_EQ(beside.screen.w, alone.w);
    EXPECT_LT(beside.screen.x, alone.x);
    EXPECT_GT(beside.guide.x, beside.screen.x + beside.screen.w);
    EXPECT_EQ(beside.columns, 40);

    // A click on the page, where the page now is, reaches its cell.
    pc.set_video_mode(1);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = beside.screen.x + (7 * 16 + 8) * beside.screen.w / 640;
    press.button.y = beside.screen.y + beside.screen.h / 2;
    SDL_PushEvent(&press);
    window.pump(false);
    EXPECT_EQ(pc.mouse().state().x / 16, 7);

    state.shown = false;  // F1: the page alone again
    window.show_guide(state);
    window.pump(false);
    EXPECT_EQ(window.layout().guide, Rect{});
    EXPECT_EQ(window.screen(), alone);
}

}  // namespace
