#pragma once
// The mouse reports a terminal sends, once each: the SGR form
// (ESC [ < button ; column ; row M or m) and the X10 form (ESC [ M and three
// raw bytes), as mouse events of the page's cells, counted from 0. The
// decoder finds where a report begins and ends; these read what it says.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/terminal/input_event.hpp"

namespace platform::terminal {

// The parameters of an SGR report after its '<'; `released`: it ended with
// 'm'. Nothing for a report that is malformed, out of bounds, or of no PC
// mouse button (the wheel).
std::optional<MouseEvent> sgr_mouse(std::string_view params, bool released);

// The three bytes after ESC [ M, each offset by 32, the cell counted from 1.
std::optional<MouseEvent> x10_mouse(std::uint8_t button, std::uint8_t column, std::uint8_t row);

}  // namespace platform::terminal
