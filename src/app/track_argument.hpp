#pragma once
// A track named on a program's command line, as the host's shell gives it
// ("my track.trk", completed by the shell), and the name the editor knows the
// same file by: its DOS name, a short alias where its own does not fit 8.3.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The track's file as the editor will open it: NAME.trk (any case) beside
// it, with or without ".trk" in `track`.
std::optional<std::filesystem::path> track_file(const std::filesystem::path& track);

// The DOS name of `file` without its extension, e.g. MYTRAC~1 for
// "my track.trk".
std::string editor_name(const std::filesystem::path& file);

// A host's UTF-8 text as the editor's character bytes: ASCII as it is, every
// other character as its code page 437 code (ä is 84h), as the key scripts
// take them. Nothing when a character has no such code.
std::optional<std::string> as_cp437(const std::string& utf8);

// The editor's first argument for the track `name` of the current
// directory: its DOS name when the file is there, so a name the shell
// completed loads; else `name` in code page 437 (see as_cp437).
std::string editor_argument(const std::string& name);

}  // namespace app
