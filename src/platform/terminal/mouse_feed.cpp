/*
 * Feeds queued terminal mouse events to the emulated driver, remembering in buttons_ which button
 * bits the driver was last given. Events leave the queue from the front until a second change of
 * the buttons comes up.
 */
#include "platform/terminal/mouse_feed.hpp"

#include <algorithm>

#include "platform/pc/mouse_driver.hpp"
#include "platform/presentation/mouse_units.hpp"
#include "platform/presentation/page_geometry.hpp"

namespace platform::terminal {

std::uint16_t driver_button(MouseButton button) {
    switch (button) {
    case MouseButton::left: return presentation::left_button;
    case MouseButton::right: return presentation::right_button;
    case MouseButton::middle: return presentation::middle_button;
    case MouseButton::none: break;
    }
    return 0;
}

// With a press and its release both waiting, the first call applies the press and stops at the
// release, which the next call applies. Motion, or a press of a button already down, changes no
// bits and does not end the call.
bool MouseFeed::apply(pc::MouseDriver& driver) {
    bool applied = false;
    bool changed = false;
    while (!waiting_.empty()) {
        const MouseEvent event = waiting_.front();
        std::uint16_t buttons = buttons_;
        if (event.action == MouseAction::press) {
            buttons = static_cast<std::uint16_t>(buttons | driver_button(event.button));
        } else if (event.action == MouseAction::release) {
            // A release that names no button lifts them all, as an X10 release does not say which
            // one went up.
            buttons = event.button == MouseButton::none
                          ? std::uint16_t{0}
                          : static_cast<std::uint16_t>(buttons & ~driver_button(event.button));
        }
        const bool changes_buttons = buttons != buttons_;
        if (changes_buttons && changed) {
            break;  // the next pump applies it
        }
        // Popped after the check above, so an event held back stays first in the queue.
        waiting_.pop_front();
        // The centre of the cell; a report from beyond the page counts for
        // its nearest cell.
        const int column = std::clamp(event.column, 0, presentation::page_columns - 1);
        const int row = std::clamp(event.row, 0, presentation::page_rows - 1);
        driver.move_to(presentation::cell_centre_x(column), presentation::cell_centre_y(row));
        if (changes_buttons) {
            buttons_ = buttons;
            driver.set_buttons(buttons_);
            changed = true;
        }
        applied = true;
    }
    return applied;
}

}  // namespace platform::terminal
