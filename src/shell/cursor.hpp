#pragma once
// The cursor: moved by CursorStep with wrap-around after every key, and shown
// with the adapter's hardware text cursor.

#include <cstdint>

namespace shell {

struct Editor;

// The cursor start line (CRTC register 0Ah) for the mouse state and the display.
std::uint8_t cursor_start_value(const Editor& e);

void update_cursor(Editor& e);

}  // namespace shell
