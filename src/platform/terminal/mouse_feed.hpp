#pragma once
// Terminal mouse events into the emulated mouse driver. Events wait in order;
// each pump applies them up to and including one change of the buttons, so a
// press and its release that arrived together are seen one pump apart and no
// click is lost between two polls of the program.

#include <cstdint>
#include <deque>

#include "platform/terminal/input_event.hpp"

namespace platform::pc {
class MouseDriver;
}

namespace platform::terminal {

// The driver's button bit of a terminal's button.
std::uint16_t driver_button(MouseButton button);

class MouseFeed {
public:
    void push(const MouseEvent& event) { waiting_.push_back(event); }
    // Applies waiting events to `driver`; true when something was applied.
    bool apply(pc::MouseDriver& driver);
    bool waiting() const { return !waiting_.empty(); }
    // Some button is down as far as the driver knows.
    bool held() const { return buttons_ != 0; }

private:
    std::deque<MouseEvent> waiting_;
    std::uint16_t buttons_ = 0;
};

}  // namespace platform::terminal
