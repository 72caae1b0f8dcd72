#pragma once

#include <cstdint>

namespace shell {

// The cursor cell as a TextPage offset (always even, 0..2398) and as column
// 0..39 and row 0..29, and the signed step added after every key.
struct Cursor {
    std::int16_t offset = 0;  // CursorOffset
    std::int16_t step = 0;    // CursorStep
    std::uint8_t column = 0;
    std::uint8_t row = 0;
};

}  // namespace shell
