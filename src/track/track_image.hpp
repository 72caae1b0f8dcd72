#pragma once
// The TrackImage: the one in-memory copy of a track file, byte for byte.
//   0..899     element grid, bottom row first: element of (x, y) at 870 - 30y + x
//   900        scenery byte, an index into SceneryNames
//   901..1800  terrain grid, top row first: terrain of (x, y) at 901 + 30y + x
//   1801       carried along unchanged

#include <array>
#include <cstddef>
#include <cstdint>

namespace track {

inline constexpr std::size_t track_size = 1802;
inline constexpr std::uint8_t grid_size = 30;
inline constexpr std::size_t scenery_byte = 900;

struct TrackImage {
    std::array<std::uint8_t, track_size> bytes{};
};

// Rows of elements run bottom up, rows of terrain top down; x and y are 0..29.
constexpr std::size_t element_index(std::uint8_t x, std::uint8_t y) { return static_cast<std::size_t>(870 - 30 * y + x); }
constexpr std::size_t terrain_index(std::uint8_t x, std::uint8_t y) { return static_cast<std::size_t>(901 + 30 * y + x); }

inline std::uint8_t element(const TrackImage& t, std::uint8_t x, std::uint8_t y) { return t.bytes[element_index(x, y)]; }
inline void set_element(TrackImage& t, std::uint8_t x, std::uint8_t y, std::uint8_t v) { t.bytes[element_index(x, y)] = v; }
inline std::uint8_t terrain(const TrackImage& t, std::uint8_t x, std::uint8_t y) { return t.bytes[terrain_index(x, y)]; }
inline void set_terrain(TrackImage& t, std::uint8_t x, std::uint8_t y, std::uint8_t v) { t.bytes[terrain_index(x, y)] = v; }
inline std::uint8_t scenery(const TrackImage& t) { return t.bytes[scenery_byte]; }
inline void set_scenery(TrackImage& t, std::uint8_t v) { t.bytes[scenery_byte] = v; }

}  // namespace track
