#pragma once
// The mouse driver (INT 33h) as plain state: whether one is installed, the
// pointer's visibility counter, the buttons and the position within the
// driver's ranges. The host side sets buttons and position; the program reads
// them through the driver calls. The driver never draws into video memory:
// a front-end shows the pointer itself while it is visible.

#include <cstdint>

#include "platform/held_buttons.hpp"
#include "platform/services.hpp"

namespace platform::pc {

class MouseDriver final : public HeldButtons {
public:
    explicit MouseDriver(bool installed) : installed_(installed) {}

    // INT 33h AX=0000h: FFFFh with a driver, 0 without. Restores the
    // driver's defaults: pointer hidden and centred, ranges 0..639, 0..199.
    std::uint16_t reset();
    // INT 33h AX=0001h / 0002h: the driver's counter, visible at 0.
    void show();
    void hide();
    // INT 33h AX=0003h.
    MouseState state() const { return {buttons_, x_, y_}; }
    bool button_held() const override { return buttons_ != 0; }
    // INT 33h AX=0008h: vertical range; the pointer is kept inside it.
    void set_vertical_range(std::uint16_t min, std::uint16_t max);

    // Host side: what the user does with the mouse.
    void set_buttons(std::uint16_t buttons) { buttons_ = buttons; }
    void move_to(int x, int y);  // kept within the ranges

    bool installed() const { return installed_; }
    bool pointer_visible() const { return installed_ && counter_ == 0; }
    int counter() const { return counter_; }
    unsigned long shows() const { return shows_; }
    unsigned long hides() const { return hides_; }

private:
    bool installed_;
    int counter_ = -1;
    unsigned long shows_ = 0;
    unsigned long hides_ = 0;
    std::uint16_t buttons_ = 0;
    std::uint16_t x_ = 320;
    std::uint16_t y_ = 100;
    std::uint16_t min_x_ = 0;
    std::uint16_t max_x_ = 639;
    std::uint16_t min_y_ = 0;
    std::uint16_t max_y_ = 199;
};

}  // namespace platform::pc
