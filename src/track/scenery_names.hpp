#pragma once
// SceneryNames: five 8-byte fields indexed by the scenery byte. They are
// NUL-padded fields, not strings: "TROPICAL" fills all eight bytes.

#include <array>
#include <cstdint>

namespace track {

using SceneryName = std::array<std::uint8_t, 8>;

inline constexpr std::array<SceneryName, 5> scenery_names = {{
    {0x44, 0x45, 0x53, 0x45, 0x52, 0x54, 0x00, 0x00},  // 0 DESERT
    {0x54, 0x52, 0x4F, 0x50, 0x49, 0x43, 0x41, 0x4C},  // 1 TROPICAL
    {0x41, 0x4C, 0x50, 0x49, 0x4E, 0x45, 0x00, 0x00},  // 2 ALPINE
    {0x43, 0x49, 0x54, 0x59, 0x00, 0x00, 0x00, 0x00},  // 3 CITY
    {0x43, 0x4F, 0x55, 0x4E, 0x54, 0x52, 0x59, 0x00},  // 4 COUNTRY
}};

// What the scenery field shows for a scenery byte above 4, which only a
// loaded file can hold: eight question marks, no scenery's name and no word
// a track name could be. The byte itself is kept and saved back unchanged.
inline constexpr SceneryName unknown_scenery_name = {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F};

inline const SceneryName& scenery_name(std::uint8_t scenery) {
    if (scenery < scenery_names.size()) {
        return scenery_names[scenery];
    }
    return unknown_scenery_name;
}

}  // namespace track
