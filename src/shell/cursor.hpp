#pragma once
// The cursor: moved by CursorStep with wrap-around after every key, and shown
// with the adapter's hardware text cursor.

#include <cstdint>

namespace core { struct Editor; }

namespace shell {

// The cursor start line (CRTC register 0Ah) for the mouse state and the display.
std::uint8_t cursor_start_value(const core::Editor& e);

void update_cursor(core::Editor& e);

}  // namespace shell
