/*
 * Keeps the pointer state behind the INT 33h calls, which do nothing without a driver; move_to
 * skips that check and clamps the host's position to the current ranges.
 */
#include "platform/pc/mouse_driver.hpp"

#include <algorithm>

namespace platform::pc {

std::uint16_t MouseDriver::reset() {
    if (!installed_) {
        return 0x0000;
    }
    // The buttons and the show and hide tallies survive a reset.
    counter_ = -1;
    min_x_ = 0;
    max_x_ = 639;
    min_y_ = 0;
    max_y_ = 199;
    x_ = 320;
    y_ = 100;
    return 0xFFFF;
}

void MouseDriver::show() {
    if (!installed_) {
        return;
    }
    ++shows_;
    // The driver's counter never rises above 0: extra shows are absorbed.
    if (counter_ < 0) {
        ++counter_;
    }
}

void MouseDriver::hide() {
    if (!installed_) {
        return;
    }
    ++hides_;
    // No lower limit: two hides from 0 give -2, and two shows are then needed.
    --counter_;
}

void MouseDriver::set_vertical_range(std::uint16_t min, std::uint16_t max) {
    if (!installed_) {
        return;
    }
    // Ordered first, since std::clamp needs low <= high.
    min_y_ = std::min(min, max);
    max_y_ = std::max(min, max);
    y_ = std::clamp(y_, min_y_, max_y_);
}

void MouseDriver::move_to(int x, int y) {
    x_ = static_cast<std::uint16_t>(std::clamp(x, static_cast<int>(min_x_), static_cast<int>(max_x_)));
    y_ = static_cast<std::uint16_t>(std::clamp(y, static_cast<int>(min_y_), static_cast<int>(max_y_)));
}

}  // namespace platform::pc
