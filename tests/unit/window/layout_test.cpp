// Placing the 4:3 picture in the window, and window points as mouse driver
// coordinates.

#include <gtest/gtest.h>

#include "platform/pc/pc.hpp"
#include "platform/window/layout.hpp"

namespace {

using namespace platform::window;

// The scale is the largest whole one that fits both ways: 2000x1000 holds three widths of 640 but
// only two heights of 480, so 1280x960 is placed with (2000 - 1280) / 2 = 360 to its left. The
// 320-wide window, too small for 640, gets 320x240 with 120 lines above.
TEST(Layout, WholeMultiplesOfFourByThreeCentred) {
    struct Case {
        int window_w;
        int window_h;
        Rect want;
    };
    for (const Case c : {Case{640, 480, {0, 0, 640, 480}}, Case{1280, 960, {0, 0, 1280, 960}},
                         Case{1300, 1000, {10, 20, 1280, 960}}, Case{2000, 1000, {360, 20, 1280, 960}},
                         Case{1920, 1440, {0, 0, 1920, 1440}},
                         Case{320, 480, {0, 120, 320, 240}}}) {
        EXPECT_EQ(place_screen(c.window_w, c.window_h, 640), c.want) << c.window_w << "x" << c.window_h;
    }
}

TEST(Layout, WindowPointsBecomeDriverUnitsOfTheCell) {
    platform::pc::AdapterView view{};
    view.columns = 40;
    view.scan_lines = 11;
    view.vertical_lines = 350;
    const Rect screen{10, 20, 1280, 960};  // twice 640 by 480
    struct Case {
        int x;
        int y;
        int want_x;
        int want_y;
    };
    for (const Case c : {Case{10, 20, 0, 0},                          // the top left corner
                         Case{10 + 2 * 16 * 33 + 16, 20, 33 * 16 + 8, 0},  // half into column 33
                         Case{10 + 1279, 20 + 959, 39 * 16 + 15, 31 * 8 + 8 * 8 / 11},
                         Case{10 + 2 * 16 * 7, 20 + 7 * 11 * 960 / 350 + 1, 7 * 16, 7 * 8}}) {
        const auto point = driver_point(screen, 640, 350, view, c.x, c.y);
        ASSERT_TRUE(point.has_value()) << c.x << "," << c.y;
        EXPECT_EQ(*point, (DriverPoint{c.want_x, c.want_y})) << c.x << "," << c.y;
    }
    // One pixel left of the picture, then the first line below it: the bottom edge is exclusive.
    EXPECT_FALSE(driver_point(screen, 640, 350, view, 9, 30).has_value());
    EXPECT_FALSE(driver_point(screen, 640, 350, view, 500, 20 + 960).has_value());
}

// Every window pixel shows the picture's pixel that a click there reaches:
// the same cell, and the same place in it as the driver counts it.
TEST(Layout, TheWindowShowsWhatAClickReaches) {
    platform::pc::AdapterView view{};
    view.columns = 40;
    view.scan_lines = 11;
    view.vertical_lines = 350;
    Image picture(640, 350);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Each pixel's colour is its place.
            picture.set(x, y, {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(x / 256 * 16 + y / 256),
                               static_cast<std::uint8_t>(y % 256)});
        }
    }
    for (const Rect screen : {Rect{0, 0, 640, 480}, Rect{0, 0, 1280, 960}, Rect{0, 0, 320, 240}}) {
        const Image shown = fit_picture(picture, screen.w, screen.h);
        ASSERT_EQ(shown.width, screen.w);
        ASSERT_EQ(shown.height, screen.h);
        for (int y = 0; y < screen.h; y += 7) {
            for (int x = 0; x < screen.w; x += 5) {
                const Rgb pixel = shown.at(x, y);
                // Undoes the packing above: x = 600, y = 300 was stored as (88, 33, 44), and 33 /
                // 16 * 256 + 88 = 600, 33 % 16 * 256 + 44 = 300. A blended colour would decode to
                // a wrong place, so the fit has to copy whole pixels.
                const int px = pixel.g / 16 * 256 + pixel.r;
                const int py = pixel.g % 16 * 256 + pixel.b;
                const auto click = driver_point(screen, picture.width, picture.height, view, x, y);
                ASSERT_TRUE(click);
                EXPECT_EQ(click->x, px / 16 * 16 + px % 16) << screen.w << ": " << x << "," << y;
                EXPECT_EQ(click->y, py / 11 * 8 + py % 11 * 8 / 11) << screen.w << ": " << x << "," << y;
            }
        }
    }
}

}  // namespace
