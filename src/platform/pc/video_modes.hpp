#pragma once
// What a BIOS text-mode set programs, per adapter family: the geometry the
// BIOS data area records and the CRT controller's register values.

#include <array>
#include <cstdint>

#include "platform/pc/adapter_profile.hpp"

namespace platform::pc {

constexpr std::size_t crtc_register_count = 32;
using CrtcValues = std::array<std::uint8_t, 25>;

struct TextMode {
    std::uint8_t mode;
    std::uint8_t columns;
    std::uint16_t page_length;     // BDA 004Ch after the mode set
    std::uint8_t character_height; // scan lines per character row
    CrtcValues crtc;               // registers 00h..18h
};

// The text mode the BIOS of `family` sets for `requested`; `lines350` is the
// VGA's 350-line selection. Monochrome adapters know only mode 7.
TextMode text_mode_for(AdapterFamily family, std::uint8_t requested, bool lines350);

}  // namespace platform::pc
