#pragma once

namespace core { struct Editor; }

namespace files {

// Reads the named track into the TrackImage, redraws the page, reports.
// True when the track came whole and was taken (the status cells then read
// the loaded message); the editor itself goes by the status cells alone.
bool load(core::Editor& e);
// Writes the TrackImage under the name from the page, reports.
void save(core::Editor& e);

}  // namespace files
