#pragma once
// What the window shows while the game runs in a window of its own: the
// page, dimmed, with a band across its middle that says so in the built-in
// characters. The page itself stays as it is; only the picture changes.

#include <string_view>

#include "platform/window/image.hpp"

namespace platform::window {

inline constexpr std::string_view waiting_lines[] = {
    "The game runs in its own window.",
    "Close the DOSBox window to come back.",
};

// Dims `image` and draws the lines centred on it, each character 16 pixels
// wide (the 40-column cell) and 11 lines high; nothing of a line that does
// not fit the width.
void draw_waiting_banner(Image& image);

}  // namespace platform::window
