#pragma once

namespace core { struct Editor; }

namespace files {

// Reads the named track into the TrackImage, redraws the page, reports.
void load(core::Editor& e);
// Writes the TrackImage under the name from the page, reports.
void save(core::Editor& e);

}  // namespace files
