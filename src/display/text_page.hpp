#pragma once
// The TextPage: 30 rows of 40 cells, character byte then attribute byte, in
// the adapter's text video memory. It is the screen and, for the name field
// and the track list, also where the editor finds its input.

#include <cstdint>

#include "platform/presentation/page_geometry.hpp"
#include "platform/video_memory.hpp"

namespace core { struct Editor; }

namespace display {

using platform::presentation::cell_bytes;
using platform::presentation::cell_offset;
using platform::presentation::page_bytes;
using platform::presentation::page_columns;
using platform::presentation::page_rows;
using platform::presentation::row_bytes;

// The page's regions. Columns 0..29 show the track grid and 30..39 the side
// panel; the panel's name field (row 0) and scenery field (row 1) are its
// columns 32..39, and its last row holds the status cells.
inline constexpr std::uint8_t panel_first_column = 30;
inline constexpr std::uint8_t field_first_column = 32;
inline constexpr std::uint8_t field_length = page_columns - field_first_column;
// The fields' first cell counted from the panel's first column, as the
// editor's copy of the panel holds it.
inline constexpr std::uint8_t field_first_in_panel = field_first_column - panel_first_column;
inline constexpr std::uint8_t status_row = page_rows - 1;
inline constexpr std::uint8_t status_length = page_columns - panel_first_column;
inline constexpr std::uint16_t name_field_offset = cell_offset(field_first_column, 0);     // 64
inline constexpr std::uint16_t status_offset = cell_offset(panel_first_column, status_row); // 2380
inline constexpr std::uint8_t plain_attribute = 0x07;

// Where the page lives: segment B000h, offset 0000h (monochrome) or 8000h.
struct TextPage {
    std::uint16_t segment = platform::video_memory::segment;
    std::uint16_t offset = platform::video_memory::colour_text;
};

// A byte of the page by its offset 0..2399. Reading past the page's end
// gives a blank, so a name read there ends in blanks.
std::uint8_t page_byte(const core::Editor& e, std::uint16_t offset);
// Writes are kept inside the page.
void set_page_byte(core::Editor& e, std::uint16_t offset, std::uint8_t value);

}  // namespace display
