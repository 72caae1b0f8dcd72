/*
 * Compares the PC's present state with the state saved at the last drawing; remember has to follow
 * each drawing, with the blinks result of that same picture, or differs compares against a stale
 * one.
 */
#include "platform/window/shown_frame.hpp"

#include "platform/presentation/mouse_units.hpp"
#include "platform/window/renderer.hpp"

namespace platform::window {

bool ShownFrame::differs(const pc::Pc& pc, bool pointer_inside, bool blink) const {
    const pc::MouseDriver& mouse = pc.mouse();
    const MouseState pointer = mouse.state();
    const int units = mouse_units_per_column(pc.view());
    constexpr int row_units = presentation::units_per_row;
    // Both positions are divided by the present column width. At 8 units a column, moving from x =
    // 16 to 23 stays in column 2 and does not count, while 24 does.
    const bool pointer_moved = pointer.x / units != pointer_.x / units || pointer.y / row_units != pointer_.y / row_units;
    return pc.display_generation() != generation_ || mouse.pointer_visible() != pointer_visible_ ||
           pointer_inside != pointer_inside_ || (mouse.pointer_visible() && pointer_moved) ||
           (blinks_ && blink != blink_);
}

void ShownFrame::remember(const pc::Pc& pc, bool pointer_inside, bool blink, bool blinks) {
    generation_ = pc.display_generation();
    pointer_ = pc.mouse().state();
    pointer_visible_ = pc.mouse().pointer_visible();
    pointer_inside_ = pointer_inside;
    blink_ = blink;
    blinks_ = blinks;
}

}  // namespace platform::window
