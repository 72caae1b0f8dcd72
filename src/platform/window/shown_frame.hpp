#pragma once
// What the last picture of the page showed of the PC, so a front-end that
// draws the page itself (the window, the web page) draws it again only when
// something it shows has changed.

#include <cstdint>

#include "platform/pc/pc.hpp"

namespace platform::window {

class ShownFrame {
public:
    // Whether a picture drawn now would differ from the last one: the video
    // memory, the pointer (shown as a whole cell, so only a move to another
    // cell counts) or, while the picture holds blinking cells, the blink.
    bool differs(const pc::Pc& pc, bool pointer_inside, bool blink) const;
    // The picture just drawn, and whether it holds blinking cells.
    void remember(const pc::Pc& pc, bool pointer_inside, bool blink, bool blinks);

    bool blinks() const { return blinks_; }
    bool pointer_drawn() const { return pointer_visible_ && pointer_inside_; }

private:
    std::uint64_t generation_ = ~std::uint64_t{0};
    MouseState pointer_{};
    bool pointer_visible_ = false;
    bool pointer_inside_ = false;
    bool blink_ = true;
    bool blinks_ = false;
};

}  // namespace platform::window
