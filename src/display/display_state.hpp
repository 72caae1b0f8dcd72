#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/crtc_registers.hpp"

namespace display {

inline constexpr std::size_t font_buffer_size = 4096;  // 256 glyphs of 16 bytes

// What the display set-up found and keeps until its next call.
struct DisplayState {
    std::uint8_t display_type = 0;     // DisplayType: 0 the monochrome adapter
    std::uint16_t crtc_port = platform::crtc::colour_index_port;  // CRTC index port; data port is | 1
    std::uint8_t saved_mode = 0;       // SavedMode: BIOS video mode at the full set-up
    std::array<std::uint8_t, font_buffer_size> font_buffer{};
};

}  // namespace display
