// Placing the 4:3 picture in the window, and window points as mouse driver
// coordinates.

#include <gtest/gtest.h>

#include "platform/pc/pc.hpp"
#include "platform/window/layout.hpp"

namespace {

using namespace platform::window;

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
    EXPECT_FALSE(driver_point(screen, 640, 350, view, 9, 30).has_value());
    EXPECT_FALSE(driver_point(screen, 640, 350, view, 500, 20 + 960).has_value());
}

}  // namespace
