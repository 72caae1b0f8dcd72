/*
 * Queues terminal mouse reports in a feed and applies them to the emulated mouse driver pump by
 * pump, reading the driver's state after each. A second button change waits for the next pump, so
 * a poll in between sees both, while motion after a press joins that press's pump.
 */
#include <gtest/gtest.h>

#include "platform/pc/mouse_driver.hpp"
#include "platform/terminal/mouse_feed.hpp"

namespace {

using namespace platform::terminal;
using A = MouseAction;
using B = MouseButton;

TEST(MouseFeed, APressAndItsReleaseTogetherAreAppliedOnePumpApart) {
    platform::pc::MouseDriver driver(true);
    driver.reset();
    driver.set_vertical_range(0, 232);
    MouseFeed feed;
    feed.push({A::press, B::left, 3, 2});
    feed.push({A::release, B::left, 3, 2});
    feed.push({A::press, B::right, 39, 29});
    feed.push({A::release, B::none, 39, 29});

    struct Step {
        std::uint16_t buttons, x, y;
    };
    // Positions are column * 16 + 8 and row * 8 + 4: cell 3, 2 gives 56, 20. Row 29 would give 236
    // and is held to 232. The last release names no button, yet the right one goes up.
    const Step steps[] = {{1, 56, 20}, {0, 56, 20}, {2, 632, 232}, {0, 632, 232}};
    for (const Step& s : steps) {
        EXPECT_TRUE(feed.apply(driver));
        const auto state = driver.state();
        EXPECT_EQ(state.buttons, s.buttons);
        EXPECT_EQ(state.x, s.x);
        EXPECT_EQ(state.y, s.y);
    }
    EXPECT_FALSE(feed.waiting());
    EXPECT_FALSE(feed.apply(driver));
}

TEST(MouseFeed, DragMotionFollowsWithinOnePumpAndHeldIsKnown) {
    platform::pc::MouseDriver driver(true);
    driver.reset();
    driver.set_vertical_range(0, 232);
    MouseFeed feed;
    feed.push({A::press, B::left, 0, 0});
    feed.push({A::motion, B::left, 1, 0});
    feed.push({A::motion, B::left, 2, 1});
    feed.push({A::press, B::middle, 2, 1});
    EXPECT_TRUE(feed.apply(driver));
    EXPECT_EQ(driver.state().x, 2 * 16 + 8);
    EXPECT_EQ(driver.state().y, 1 * 8 + 4);
    EXPECT_EQ(driver.state().buttons, 1);
    EXPECT_TRUE(feed.held());
    EXPECT_TRUE(feed.apply(driver));
    // Left is 1 and middle 4, so both held read 5.
    EXPECT_EQ(driver.state().buttons, 5);
    // A report from beyond the page counts for its nearest cell.
    feed.push({A::release, B::left, 70, 50});
    EXPECT_TRUE(feed.apply(driver));
    EXPECT_EQ(driver.state().buttons, 4);
    EXPECT_EQ(driver.state().x, 39 * 16 + 8);
    EXPECT_EQ(driver.state().y, 232);
}

}  // namespace
