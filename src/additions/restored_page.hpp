#pragma once
// What the page shows after an undo or a redo: as after a load, the list
// bit is cleared and the whole page drawn again, and the status cells say
// which of the two it was.

#include <array>
#include <cstdint>

namespace core { struct Editor; }

namespace additions {

// Ten characters each, in the manner of the editor's own " LOADED " FBh " ".
inline constexpr std::array<std::uint8_t, 11> undone_message = {' ', 'U', 'N', 'D', 'O', 'N', 'E', ' ', 0xFB, ' ', 0};
inline constexpr std::array<std::uint8_t, 11> redone_message = {' ', 'R', 'E', 'D', 'O', 'N', 'E', ' ', 0xFB, ' ', 0};

// The page after the TrackImage and the name field were put back.
void show_restored(core::Editor& e, const std::array<std::uint8_t, 11>& message);

}  // namespace additions
