#pragma once
// EditorFlags: one byte, clear at start and cleared whole by every display
// set-up.

#include <cstdint>

namespace core::editor_flags {

inline constexpr std::uint8_t mouse_active = 0x01;  // set by the mouse start
inline constexpr std::uint8_t unused_bit1 = 0x02;   // never set; tested with bit 0
inline constexpr std::uint8_t mouse_bits = mouse_active | unused_bit1;
inline constexpr std::uint8_t disk_ok = 0x04;       // cleared by the critical-error guard
inline constexpr std::uint8_t track_list = 0x08;    // the track list is on the page

}  // namespace core::editor_flags
