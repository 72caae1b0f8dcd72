#pragma once
// The editor's text page as it lies in video memory: 30 rows of 40 cells, a
// character byte and then an attribute byte each, row after row. The editor
// writes it there and every front-end reads it back from there.

#include <cstdint>

namespace platform::presentation {

inline constexpr std::uint16_t page_columns = 40;
inline constexpr std::uint16_t page_rows = 30;
inline constexpr std::uint16_t cell_bytes = 2;
inline constexpr std::uint16_t row_bytes = page_columns * cell_bytes;
inline constexpr std::uint16_t page_bytes = page_rows * row_bytes;

// The byte offset of a cell's character byte from the page's start.
constexpr std::uint16_t cell_offset(int column, int row) {
    return static_cast<std::uint16_t>(row * row_bytes + column * cell_bytes);
}

}  // namespace platform::presentation
