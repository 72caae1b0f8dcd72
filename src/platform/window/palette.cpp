#include "platform/window/palette.hpp"

namespace platform::window {

CellLook colour_look(std::uint8_t attribute, bool blink_on) {
    CellLook look{cga_palette[attribute & 0x0F], cga_palette[(attribute >> 4) & 0x07]};
    if ((attribute & 0x80) != 0 && !blink_on) {
        look.foreground = look.background;
    }
    return look;
}

CellLook monochrome_look(std::uint8_t attribute, bool blink_on) {
    const bool bright = (attribute & 0x08) != 0;
    CellLook look{bright ? mono_bright : mono_normal, mono_black};
    switch (attribute & 0x77) {
    case 0x00:
        look.foreground = mono_black;  // invisible, whatever the intensity bit says
        break;
    case 0x70:
        look = {mono_black, mono_normal};  // reverse video
        break;
    default:
        look.underline = (attribute & 0x07) == 0x01;
        break;
    }
    if ((attribute & 0x80) != 0 && !blink_on) {
        look.foreground = look.background;
        look.underline = false;
    }
    return look;
}

}  // namespace platform::window
