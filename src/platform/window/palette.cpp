/*
 * Works out the two colours, and on monochrome the underline, that a cell is drawn with, taking
 * the decoded attribute from the presentation layer and applying the blink phase last, over
 * whatever look came out.
 */
#include "platform/window/palette.hpp"

#include "platform/presentation/monochrome_attribute.hpp"

namespace platform::window {

CellLook colour_look(std::uint8_t attribute, bool blink_on) {
    const presentation::ColourAttribute colour = presentation::colour_attribute(attribute);
    CellLook look{cga_palette[colour.foreground], cga_palette[colour.background]};
    if (colour.blink && !blink_on) {
        look.foreground = look.background;
    }
    return look;
}

CellLook monochrome_look(std::uint8_t attribute, bool blink_on) {
    const presentation::MonochromeAttribute mono = presentation::monochrome_attribute(attribute);
    CellLook look{mono.bright ? mono_bright : mono_normal, mono_black};
    if (mono.invisible) {
        look.foreground = mono_black;
    } else if (mono.reverse) {
        look = {mono_black, mono_normal};
    } else {
        look.underline = mono.underline;
    }
    // Comes after the reverse case, so a blinking reverse cell fades into its own mono_normal
    // background and not into black.
    if (mono.blink && !blink_on) {
        look.foreground = look.background;
        look.underline = false;
    }
    return look;
}

}  // namespace platform::window
