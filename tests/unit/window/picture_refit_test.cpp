// A change written only where the page's picture changed must leave the
// window's picture exactly as fitting it whole would.

#include <gtest/gtest.h>

#include "platform/window/layout.hpp"
#include "platform/window/picture_refit.hpp"

namespace {

using namespace platform::window;

Image patterned(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.set(x, y, {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 3), 0x55});
        }
    }
    return image;
}

TEST(PictureRefit, OnlyTheChangedPixelsAndTheSamePictureAsAWholeFit) {
    struct Case {
        int shown_w, shown_h;   // the window's picture: grown unevenly, shrunk, the same size
        int left, top, right, bottom;  // the picture's pixels changed
    };
    const Case cases[] = {
        {1280, 960, 16, 11, 31, 21},  // a cell of the 40-column page, at twice its width and 960 / 330 lines
        {1280, 960, 0, 0, 0, 0},
        {1280, 960, 639, 329, 639, 329},
        {1280, 960, 32, 11, 47, 43},  // the cell left and the cell below it
        {300, 225, 100, 100, 100, 100},
        {640, 330, 5, 6, 7, 8},
    };
    for (const Case& c : cases) {
        const Image before = patterned(640, 330);
        Image after = before;
        for (int y = c.top; y <= c.bottom; ++y) {
            for (int x = c.left; x <= c.right; ++x) {
                after.set(x, y, {1, 2, 3});
            }
        }
        Image shown = fit_picture(before, c.shown_w, c.shown_h);
        const std::optional<Rect> written = refit_changed(before, after, shown);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(shown.rgb, fit_picture(after, c.shown_w, c.shown_h).rgb) << c.shown_w << " " << c.left;
        // Bounded by the change: at most its share of the window, and a pixel more each way.
        EXPECT_LE(written->w, (c.right - c.left + 1) * c.shown_w / 640 + 2);
        EXPECT_LE(written->h, (c.bottom - c.top + 1) * c.shown_h / 330 + 2);
    }
}

TEST(PictureRefit, NothingChangedWritesNothingAndANewSizeIsFittedWhole) {
    const Image picture = patterned(640, 330);
    Image shown = fit_picture(picture, 1280, 960);
    EXPECT_FALSE(refit_changed(picture, picture, shown).has_value());
    Image fresh(1280, 960);
    EXPECT_EQ(refit_changed(Image(), picture, fresh), (Rect{0, 0, 1280, 960}));
    EXPECT_EQ(fresh.rgb, shown.rgb);
}

}  // namespace
