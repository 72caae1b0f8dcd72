#pragma once
// The track opening: the track name from the page (the name field, or the
// listed name under the cursor while the track list is shown), the
// FileNameBuffer, and the open under the critical-error guard.

namespace core { struct Editor; }

namespace files {

enum class OpenMode { read, write };

// True when the file is open (it is then the current file, which the caller
// closes). Either way the mouse pointer is left hidden; on false the failure
// message already stands in the status cells.
bool open_track(core::Editor& e, OpenMode mode);

}  // namespace files
