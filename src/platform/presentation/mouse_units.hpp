#pragma once
// Cells and buttons as the mouse driver (INT 33h) counts them. The driver's
// virtual screen is 640 units wide whatever the mode, which makes 16 units a
// column in the editor's 40-column mode; a text row is 8 units.

#include <cstdint>

#include "platform/presentation/page_geometry.hpp"

namespace platform::presentation {

inline constexpr std::uint16_t driver_width = 640;
inline constexpr std::uint16_t units_per_column = driver_width / page_columns;
inline constexpr std::uint16_t units_per_row = 8;

// The top of the last page row: the editor sets the driver's vertical range
// to 0..this, so the pointer reaches every row and no further.
inline constexpr std::uint16_t last_row_y = (page_rows - 1) * units_per_row;

// The cell a driver position falls in: the editor shifts x right by 4 and y
// right by 3, and a division of these unsigned values is that shift.
constexpr std::uint8_t column_at(std::uint16_t x) { return static_cast<std::uint8_t>(x / units_per_column); }
constexpr std::uint8_t row_at(std::uint16_t y) { return static_cast<std::uint8_t>(y / units_per_row); }

// The driver position at the centre of a cell, which every front-end and
// script reports for a press on that cell.
constexpr int cell_centre_x(int column) { return column * units_per_column + units_per_column / 2; }
constexpr int cell_centre_y(int row) { return row * units_per_row + units_per_row / 2; }

// INT 33h AX=0003h, BX: the buttons held down.
inline constexpr std::uint16_t left_button = 0x0001;
inline constexpr std::uint16_t right_button = 0x0002;
inline constexpr std::uint16_t middle_button = 0x0004;

}  // namespace platform::presentation
