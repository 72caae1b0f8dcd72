#pragma once
// Where trkedit-headless leaves what a run made beside its dump: the track
// (--track-out), the block report (--blocks-out) and the guide
// (--guide-out). Each goes only to a new file or over one of its own kind (a
// ".trk" file for the track, an earlier report for the report, anything but
// a track for the guide, whose lines have no mark of their own), never onto
// a FIFO, a device or a directory, and
// through a temporary file renamed into place, so a failure leaves what was
// there.

#include <filesystem>
#include <string>
#include <string_view>

namespace headless {

enum class OutputKind { track, block_report, guide };

// Why `path` may not be written with `kind`; empty when it may.
std::string output_refusal(const std::filesystem::path& path, OutputKind kind);

// Writes `bytes`; empty on success, else why not.
std::string write_output(const std::filesystem::path& path, OutputKind kind, std::string_view bytes);

}  // namespace headless
