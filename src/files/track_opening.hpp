#pragma once
// The track opening: the track name from the page (the name field, or the
// listed name under the cursor while the track list is shown), the
// FileNameBuffer, and the open under the critical-error guard.

#include <array>
#include <cstdint>

namespace core { struct Editor; }

namespace files {

enum class OpenMode { read, write };

// The FileNameBuffer as the next track opening (Alt-L, Alt-S, a load from
// the list) will hold it: the name it takes from the page, or the name from
// before where the page offers none, with the extension and the NUL. It
// changes nothing, so the guide can name the file before it is opened.
std::array<std::uint8_t, 13> next_file_name(const core::Editor& e);

// True when the file is open (it is then the current file, which the caller
// closes). Either way the mouse pointer is left hidden; on false the failure
// message already stands in the status cells.
bool open_track(core::Editor& e, OpenMode mode);

}  // namespace files
