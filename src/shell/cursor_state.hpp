#pragma once

#include <cstdint>

#include "display/text_page.hpp"

namespace shell {

// The cursor cell as a TextPage offset (always even, 0..2398) and as column
// 0..39 and row 0..29, and the signed step added after every key.
struct Cursor {
    std::int16_t offset = 0;  // CursorOffset
    std::int16_t step = 0;    // CursorStep
    std::uint8_t column = 0;
    std::uint8_t row = 0;
};

// The CursorStep of each movement key: one cell is 2 bytes and one row 80,
// so a diagonal is a row and a cell together.
namespace step {
inline constexpr std::int16_t left = -static_cast<std::int16_t>(display::cell_bytes);  // -2
inline constexpr std::int16_t right = display::cell_bytes;                             // +2
inline constexpr std::int16_t up = -static_cast<std::int16_t>(display::row_bytes);     // -80
inline constexpr std::int16_t down = display::row_bytes;                               // +80
inline constexpr std::int16_t up_left = up + left;                                     // -82
inline constexpr std::int16_t up_right = up + right;                                   // -78
inline constexpr std::int16_t down_left = down + left;                                 // +78
inline constexpr std::int16_t down_right = down + right;                               // +82
}  // namespace step

}  // namespace shell
