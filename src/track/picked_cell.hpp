#pragma once

#include <cstdint>

namespace track {

// PickedCell: the source cell of placing, as a position; every placement
// reads the source cell afresh.
struct PickedCell {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
};

}  // namespace track
