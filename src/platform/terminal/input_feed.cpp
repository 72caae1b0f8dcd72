#include "platform/terminal/input_feed.hpp"

#include <algorithm>

#include "platform/pc/pc.hpp"
#include "platform/presentation/mouse_units.hpp"
#include "platform/presentation/page_geometry.hpp"

namespace platform::terminal {
namespace {

// The driver's buttons once `event` has happened to `buttons`.
std::uint16_t buttons_after(std::uint16_t buttons, const MouseEvent& event) {
    switch (event.action) {
    case MouseAction::press: return static_cast<std::uint16_t>(buttons | driver_button(event.button));
    case MouseAction::release:
        // A release of no button in particular (X10) lets go of them all.
        return event.button == MouseButton::none ? std::uint16_t{0}
                                                 : static_cast<std::uint16_t>(buttons & ~driver_button(event.button));
    case MouseAction::motion: break;
    }
    return buttons;
}

}  // namespace

std::uint16_t driver_button(MouseButton button) {
    switch (button) {
    case MouseButton::left: return presentation::left_button;
    case MouseButton::right: return presentation::right_button;
    case MouseButton::middle: return presentation::middle_button;
    case MouseButton::none: break;
    }
    return 0;
}

bool InputFeed::drag_event(const MouseEvent& event) {
    // The drag leaves the driver's pointer where it was: the terminal shows
    // a pointer of its own.
    const auto cell = [&event] {
        return PageCell{static_cast<std::uint8_t>(std::clamp(event.column, 0, presentation::page_columns - 1)),
                        static_cast<std::uint8_t>(std::clamp(event.row, 0, presentation::page_rows - 1))};
    };
    switch (event.action) {
    case MouseAction::press:
        return drag_.press(driver_button(event.button), buttons_, event.alt, cell);
    case MouseAction::motion:
        return drag_.motion(cell);
    case MouseAction::release:
        return drag_.release(cell);
    }
    return false;
}

bool InputFeed::deliver(pc::Pc& pc) {
    bool delivered = false;
    bool buttons_changed = false;
    bool key_delivered = false;
    while (!waiting_.empty()) {
        const InputEvent event = waiting_.front();
        if (event.kind == InputEvent::Kind::mouse && !key_delivered && drag_event(event.mouse)) {
            // Nothing for the driver; the pass this pump ends hands the
            // drag to the session.
        } else if (event.kind == InputEvent::Kind::mouse) {
            const std::uint16_t buttons = buttons_after(buttons_, event.mouse);
            if (key_delivered || (buttons != buttons_ && buttons_changed)) {
                break;  // the next pump applies it
            }
            // The centre of the cell; a report from beyond the page counts
            // for its nearest cell.
            const int column = std::clamp(event.mouse.column, 0, presentation::page_columns - 1);
            const int row = std::clamp(event.mouse.row, 0, presentation::page_rows - 1);
            pc.mouse().move_to(presentation::cell_centre_x(column), presentation::cell_centre_y(row));
            if (buttons != buttons_) {
                buttons_ = buttons;
                pc.mouse().set_buttons(buttons_);
                buttons_changed = true;
            }
        } else if (event.kind == InputEvent::Kind::key) {
            pc.push_key(event.key);
            key_delivered = true;
        }
        waiting_.pop_front();
        delivered = true;
    }
    return delivered;
}

}  // namespace platform::terminal
