#pragma once
// Keys and mouse events from the terminal into the emulated PC, in the order
// they arrived. The program reads a key and polls the mouse right after it,
// and the front-end gets its turn only when the keyboard is empty; so each
// pump hands over the waiting events in order, and stops where the program
// must look first:
// - at a second change of the buttons: a press and its release that arrived
//   together are seen one pump apart, and no click is lost between two polls;
// - at a mouse event after a key: the key is read with the mouse as it was
//   when the key was typed, and a key typed after a click acts on the
//   clicked cell.
// Keys behind a waiting mouse event wait with it.
//
// An Alt + left drag marks a block: it never reaches the mouse driver (the
// editor would place along it), but is kept for the session to take.

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/block_drag_tracker.hpp"
#include "platform/front_end.hpp"

#include "platform/terminal/input_event.hpp"

namespace platform::pc {
class Pc;
}

namespace platform::terminal {

// The driver's button bit of a terminal's button.
std::uint16_t driver_button(MouseButton button);

class InputFeed {
public:
    // A key or a mouse event, behind those already waiting.
    void push(const InputEvent& event) { waiting_.push_back(event); }
    // Hands waiting events to `pc`: keys into its keyboard buffer, mouse
    // events into its mouse driver. True when something was handed over.
    bool deliver(pc::Pc& pc);
    bool waiting() const { return !waiting_.empty(); }
    // Some button is down as far as the driver knows.
    bool held() const { return buttons_ != 0; }
    // The Alt + left drag, when it began or moved since the last call.
    std::optional<BlockDrag> take_block_drag() { return drag_.take(); }

private:
    std::deque<InputEvent> waiting_;
    // An Alt + left drag was applied; the driver heard nothing of it.
    bool drag_event(const MouseEvent& event);

    std::uint16_t buttons_ = 0;
    BlockDragTracker drag_;
};

}  // namespace platform::terminal
