#pragma once
// The CGA's 16 colours and how a colour attribute byte chooses among them:
// the one palette every presentation of the page draws with.

#include <array>
#include <cstdint>

namespace platform::presentation {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb rgb_of(std::uint32_t hex) {
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
            static_cast<std::uint8_t>(hex)};
}

// As a colour monitor shows them; colour 6 is brown, not dark yellow.
inline constexpr std::array<Rgb, 16> cga_palette = {
    rgb_of(0x000000), rgb_of(0x0000AA), rgb_of(0x00AA00), rgb_of(0x00AAAA),
    rgb_of(0xAA0000), rgb_of(0xAA00AA), rgb_of(0xAA5500), rgb_of(0xAAAAAA),
    rgb_of(0x555555), rgb_of(0x5555FF), rgb_of(0x55FF55), rgb_of(0x55FFFF),
    rgb_of(0xFF5555), rgb_of(0xFF55FF), rgb_of(0xFFFF55), rgb_of(0xFFFFFF),
};

// A colour attribute byte: foreground bits 0-3, background bits 4-6, and bit
// 7 blinks (the adapters run with blinking on, so it is no bright background).
struct ColourAttribute {
    std::uint8_t foreground;  // 0..15
    std::uint8_t background;  // 0..7
    bool blink;
};

constexpr ColourAttribute colour_attribute(std::uint8_t attribute) {
    return {static_cast<std::uint8_t>(attribute & 0x0F), static_cast<std::uint8_t>((attribute >> 4) & 0x07),
            (attribute & 0x80) != 0};
}

}  // namespace platform::presentation
