#pragma once

namespace core { struct Editor; }

namespace files {

// Lists the track files of the current directory on the page, four to a row,
// and sets the list bit.
void track_list(core::Editor& e);

}  // namespace files
