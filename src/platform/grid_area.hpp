#pragma once
// A rectangle of track grid cells, corners included, in the page's own
// columns and rows: the block, the clipboard's source and the fills name
// their cells by it, and every monitor marks the block it is handed by it,
// so the guide, the page and the mark agree on every corner.

#include <cstdint>

namespace platform {

// The inclusive rectangle from (left, top) to (right, bottom).
struct GridArea {
    std::uint8_t left = 0;
    std::uint8_t top = 0;
    std::uint8_t right = 0;
    std::uint8_t bottom = 0;
    friend bool operator==(const GridArea&, const GridArea&) = default;

    std::uint8_t width() const { return static_cast<std::uint8_t>(right - left + 1); }
    std::uint8_t height() const { return static_cast<std::uint8_t>(bottom - top + 1); }
};

}  // namespace platform
