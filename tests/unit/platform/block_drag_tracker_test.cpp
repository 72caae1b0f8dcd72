// The Alt + left drag's rule, as the terminal, the window and the web page
// all follow it: which events are the drag's (the driver hears nothing of
// them), the block it leaves to be taken, and that only the drag's events ask
// where the pointer is.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/block_drag_tracker.hpp"
#include "platform/presentation/mouse_units.hpp"

namespace {

using platform::BlockDrag;
using platform::BlockDragTracker;
using platform::PageCell;
namespace presentation = platform::presentation;

constexpr std::uint16_t left = presentation::left_button;
constexpr std::uint16_t right = presentation::right_button;

struct Event {
    enum class Kind { press, motion, release } kind;
    std::uint16_t button;  // a press's
    std::uint16_t held;    // what the driver holds at a press
    bool alt;
    PageCell at;
    bool drags;  // the event is the drag's
};

Event alt_left(PageCell at, bool drags = true) { return {Event::Kind::press, left, 0, true, at, drags}; }
Event press(std::uint16_t button, std::uint16_t held, bool alt, PageCell at) {
    return {Event::Kind::press, button, held, alt, at, false};
}
Event motion(PageCell at, bool drags) { return {Event::Kind::motion, 0, 0, false, at, drags}; }
Event release(PageCell at, bool drags) { return {Event::Kind::release, 0, 0, false, at, drags}; }

TEST(BlockDragTracker, AnAltLeftPressBeginsADragThatFollowsToItsReleaseOrTheNextPress) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::optional<BlockDrag> taken;
        bool dragging;
    };
    const Case cases[] = {
        {"pressed, moved, released",
         {alt_left({3, 2}), motion({5, 4}, true), release({6, 4}, true), motion({9, 9}, false)},
         BlockDrag{3, 2, 6, 4},
         false},
        {"dragged up and to the left", {alt_left({9, 9}), motion({1, 0}, true)}, BlockDrag{9, 9, 1, 0}, true},
        {"without Alt: the driver's", {press(left, 0, false, {3, 2}), motion({5, 4}, false)}, std::nullopt, false},
        {"another button held already", {press(left, right, true, {3, 2})}, std::nullopt, false},
        {"the right button with Alt", {press(right, 0, true, {3, 2})}, std::nullopt, false},
        {"left and right at once", {press(left | right, 0, true, {3, 2})}, std::nullopt, false},
        {"another press ends it and is the driver's",
         {alt_left({1, 1}), press(right, 0, true, {2, 2}), motion({5, 5}, false), release({5, 5}, false)},
         BlockDrag{1, 1, 1, 1},
         false},
        {"its release never came: a new Alt + left press begins afresh",
         {alt_left({1, 1}), motion({2, 1}, true), alt_left({6, 6}), motion({7, 8}, true)},
         BlockDrag{6, 6, 7, 8},
         true},
        {"a release with no drag is the driver's", {release({4, 4}, false)}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockDragTracker tracker;
        for (const Event& event : c.events) {
            int asked = 0;
            const auto cell_now = [&asked, &event] {
                ++asked;
                return event.at;
            };
            bool drags = false;
            switch (event.kind) {
            case Event::Kind::press:
                drags = tracker.press(event.button, event.held, event.alt, cell_now);
                break;
            case Event::Kind::motion:
                drags = tracker.motion(cell_now);
                break;
            case Event::Kind::release:
                drags = tracker.release(cell_now);
                break;
            }
            EXPECT_EQ(drags, event.drags);
            // Only a drag's event asks where the pointer is, so nothing else
            // moves it early.
            EXPECT_EQ(asked, drags ? 1 : 0);
        }
        EXPECT_EQ(tracker.dragging(), c.dragging);
        EXPECT_EQ(tracker.take(), c.taken);
        EXPECT_EQ(tracker.take(), std::nullopt);  // taken once
    }
}

}  // namespace
