#pragma once
// The TextPage: 30 rows of 40 cells, character byte then attribute byte, in
// the adapter's text video memory. It is the screen and, for the name field
// and the track list, also where the editor finds its input.

#include <cstdint>

namespace core { struct Editor; }

namespace display {

inline constexpr std::uint16_t page_columns = 40;
inline constexpr std::uint16_t page_rows = 30;
inline constexpr std::uint16_t row_bytes = 80;
inline constexpr std::uint16_t page_bytes = 2400;
inline constexpr std::uint16_t name_field_offset = 64;     // row 0, column 32
inline constexpr std::uint16_t scenery_field_offset = 144; // row 1, column 32
inline constexpr std::uint16_t status_offset = 2380;       // row 29, column 30
inline constexpr std::uint8_t plain_attribute = 0x07;

// Where the page lives: segment B000h, offset 0000h (monochrome) or 8000h.
struct TextPage {
    std::uint16_t segment = 0xB000;
    std::uint16_t offset = 0x8000;
};

constexpr std::uint16_t cell_offset(std::uint8_t column, std::uint8_t row) {
    return static_cast<std::uint16_t>(row * row_bytes + column * 2);
}

// A byte of the page by its offset 0..2399. Reading past the page's end
// gives a blank, so a name read there ends in blanks.
std::uint8_t page_byte(const core::Editor& e, std::uint16_t offset);
// Writes are kept inside the page.
void set_page_byte(core::Editor& e, std::uint16_t offset, std::uint8_t value);

}  // namespace display
