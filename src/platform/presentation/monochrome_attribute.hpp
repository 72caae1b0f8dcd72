#pragma once
// How the monochrome adapters (MDA, Hercules, a VGA on a monochrome monitor)
// show an attribute byte: they have no colours, only these few looks.

#include <cstdint>

namespace platform::presentation {

struct MonochromeAttribute {
    bool invisible;  // bits 0-2 and 4-6 all clear (00h, 08h, 80h, 88h): nothing of the cell shows
    bool reverse;    // background bits 111, foreground 000 (70h): dark on light
    bool underline;  // foreground bits 001: the cell's last scan line lit
    bool bright;     // bit 3
    bool blink;      // bit 7
};

constexpr MonochromeAttribute monochrome_attribute(std::uint8_t attribute) {
    const int look = attribute & 0x77;
    const bool invisible = look == 0x00;
    return {invisible, look == 0x70, (attribute & 0x07) == 0x01, !invisible && (attribute & 0x08) != 0,
            !invisible && (attribute & 0x80) != 0};
}

}  // namespace platform::presentation
