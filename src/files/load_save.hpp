#pragma once

namespace shell { struct Editor; }

namespace files {

// Reads the named track into the TrackImage, redraws the page, reports.
void load(shell::Editor& e);
// Writes the TrackImage under the name from the page, reports.
void save(shell::Editor& e);

}  // namespace files
