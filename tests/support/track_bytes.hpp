#pragma once
// Where a track file keeps a grid cell, as tests read a saved track's bytes:
// the elements first, bottom row first, then the scenery, then the terrain.

#include <cstddef>

namespace test_support {

// The element byte of grid cell (x, y).
constexpr std::size_t element_offset(int x, int y) { return static_cast<std::size_t>(870 - 30 * y + x); }

}  // namespace test_support
