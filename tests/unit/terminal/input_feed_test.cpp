// Keys and mouse events into the PC, pump by pump, as the program then finds
// them: its keyboard buffer, and the driver it polls right after each key.

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/pc.hpp"
#include "platform/pc_keys.hpp"
#include "platform/terminal/input_feed.hpp"

namespace {

using namespace platform::terminal;
using A = MouseAction;
using B = MouseButton;

class InputFeedOnPc : public testing::Test {
protected:
    InputFeedOnPc() {
        // As the editor's mouse start leaves the driver.
        pc_.mouse().reset();
        pc_.mouse().set_vertical_range(0, 232);
    }
    void push(MouseAction action, MouseButton button, int column, int row) {
        feed_.push(InputEvent::of_mouse({action, button, column, row}));
    }

    platform::pc::Pc pc_{platform::pc::vga_profile, true};
    InputFeed feed_;
};

TEST_F(InputFeedOnPc, APressAndItsReleaseTogetherAreAppliedOnePumpApart) {
    push(A::press, B::left, 3, 2);
    push(A::release, B::left, 3, 2);
    push(A::press, B::right, 39, 29);
    push(A::release, B::none, 39, 29);

    struct Step {
        std::uint16_t buttons, x, y;
    };
    const Step steps[] = {{1, 56, 20}, {0, 56, 20}, {2, 632, 232}, {0, 632, 232}};
    for (const Step& s : steps) {
        EXPECT_TRUE(feed_.deliver(pc_));
        const auto state = pc_.mouse().state();
        EXPECT_EQ(state.buttons, s.buttons);
        EXPECT_EQ(state.x, s.x);
        EXPECT_EQ(state.y, s.y);
    }
    EXPECT_FALSE(feed_.waiting());
    EXPECT_FALSE(feed_.deliver(pc_));
}

TEST_F(InputFeedOnPc, DragMotionFollowsWithinOnePumpAndHeldIsKnown) {
    push(A::press, B::left, 0, 0);
    push(A::motion, B::left, 1, 0);
    push(A::motion, B::left, 2, 1);
    push(A::press, B::middle, 2, 1);
    EXPECT_TRUE(feed_.deliver(pc_));
    EXPECT_EQ(pc_.mouse().state().x, 2 * 16 + 8);
    EXPECT_EQ(pc_.mouse().state().y, 1 * 8 + 4);
    EXPECT_EQ(pc_.mouse().state().buttons, 1);
    EXPECT_TRUE(feed_.held());
    EXPECT_TRUE(feed_.deliver(pc_));
    EXPECT_EQ(pc_.mouse().state().buttons, 5);
    // A report from beyond the page counts for its nearest cell.
    push(A::release, B::left, 70, 50);
    EXPECT_TRUE(feed_.deliver(pc_));
    EXPECT_EQ(pc_.mouse().state().buttons, 4);
    EXPECT_EQ(pc_.mouse().state().x, 39 * 16 + 8);
    EXPECT_EQ(pc_.mouse().state().y, 232);
}

TEST_F(InputFeedOnPc, AnAltDragMarksABlockAndTheDriverHearsNothingOfIt) {
    const auto alt = [&](MouseAction action, MouseButton button, int column, int row) {
        feed_.push(InputEvent::of_mouse({action, button, column, row, true}));
    };
    alt(A::press, B::left, 3, 2);
    alt(A::motion, B::left, 5, 4);
    EXPECT_TRUE(feed_.deliver(pc_));
    EXPECT_EQ(feed_.take_block_drag(), (platform::BlockDrag{3, 2, 5, 4}));
    EXPECT_EQ(feed_.take_block_drag(), std::nullopt);  // taken once
    alt(A::release, B::left, 70, 50);  // beyond the page: its nearest cell
    EXPECT_TRUE(feed_.deliver(pc_));
    EXPECT_EQ(feed_.take_block_drag(), (platform::BlockDrag{3, 2, 39, 29}));
    EXPECT_EQ(pc_.mouse().state().buttons, 0);
    EXPECT_FALSE(feed_.held());

    // A release that never came: the next plain press is the driver's again,
    // and motion after it no drag's.
    alt(A::press, B::left, 1, 1);
    push(A::press, B::left, 6, 6);
    push(A::motion, B::left, 7, 6);
    EXPECT_TRUE(feed_.deliver(pc_));
    EXPECT_EQ(feed_.take_block_drag(), (platform::BlockDrag{1, 1, 1, 1}));
    EXPECT_EQ(pc_.mouse().state().buttons, 1);
    EXPECT_EQ(pc_.mouse().state().x, 7 * 16 + 8);
    EXPECT_EQ(feed_.take_block_drag(), std::nullopt);
}

// Everything arrived in one read; each pump is followed by the program
// reading every key it left and polling the mouse after each. A key must find
// the mouse as it was when the key was typed: after a click, at the clicked
// cell with the button up; before a click, where the pointer was.
TEST(InputFeedOrder, KeysAndClicksOfOneReadReachTheProgramInTheirOrder) {
    const std::uint16_t b = platform::keys::key_for_character('b');
    const std::uint16_t c = platform::keys::key_for_character('c');
    struct Event {
        bool is_key;
        std::uint16_t key;
        MouseEvent mouse;
    };
    auto key = [](std::uint16_t code) { return Event{true, code, {}}; };
    auto mouse = [](MouseAction a, MouseButton button, int column, int row) {
        return Event{false, 0, {a, button, column, row}};
    };
    // What the program finds after one pump: the keys, and the buttons and
    // cell its polls see (column -1: the pointer has not moved yet).
    struct Pump {
        std::vector<std::uint16_t> keys;
        std::uint16_t buttons;
        int column, row;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<Pump> pumps;
    };
    const Case cases[] = {
        {"a click, then a key: the key acts at the clicked cell, after the release",
         {mouse(A::press, B::left, 33, 1), mouse(A::release, B::left, 33, 1), key(b)},
         {{{}, 1, 33, 1}, {{b}, 0, 33, 1}}},
        {"a key, then a click: the key acts where the cursor was",
         {key(b), mouse(A::press, B::left, 5, 6), mouse(A::release, B::left, 5, 6)},
         {{{b}, 0, -1, -1}, {{}, 1, 5, 6}, {{}, 0, 5, 6}}},
        {"a key typed while the button is down meets the held button",
         {mouse(A::press, B::right, 2, 3), key(b), mouse(A::release, B::right, 2, 3), key(c)},
         {{{b}, 2, 2, 3}, {{c}, 0, 2, 3}}},
        {"a drag, then a key: the key meets the button held at the drag's end",
         {mouse(A::press, B::left, 0, 0), mouse(A::motion, B::left, 4, 4), key(b), mouse(A::motion, B::left, 9, 9),
          mouse(A::release, B::none, 9, 9)},
         {{{b}, 1, 4, 4}, {{}, 0, 9, 9}}},
        {"keys between two clicks keep their place",
         {mouse(A::press, B::left, 1, 1), mouse(A::release, B::left, 1, 1), key(b), key(c),
          mouse(A::press, B::left, 7, 8), mouse(A::release, B::left, 7, 8)},
         {{{}, 1, 1, 1}, {{b, c}, 0, 1, 1}, {{}, 1, 7, 8}, {{}, 0, 7, 8}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        platform::pc::Pc pc{platform::pc::vga_profile, true};
        pc.mouse().reset();
        pc.mouse().set_vertical_range(0, 232);
        const auto start = pc.mouse().state();
        InputFeed feed;
        for (const Event& e : test.events) {
            feed.push(e.is_key ? InputEvent::of_key(e.key) : InputEvent::of_mouse(e.mouse));
        }
        for (const Pump& expected : test.pumps) {
            EXPECT_TRUE(feed.deliver(pc));
            std::vector<std::uint16_t> keys;
            while (pc.key_waiting()) {
                keys.push_back(pc.read_key());
            }
            EXPECT_EQ(keys, expected.keys);
            const auto state = pc.mouse().state();
            EXPECT_EQ(state.buttons, expected.buttons);
            EXPECT_EQ(state.x, expected.column < 0 ? start.x : expected.column * 16 + 8);
            EXPECT_EQ(state.y, expected.row < 0 ? start.y : expected.row * 8 + 4);
        }
        EXPECT_FALSE(feed.waiting());
    }
}

}  // namespace
