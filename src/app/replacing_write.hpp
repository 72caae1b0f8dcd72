#pragma once
// A file written by a program (a picture, a track out, a report) as a save
// writes a track: through a temporary file beside it, synced and renamed into
// place only when every byte went out, so a failure leaves the old file as it
// was and no temporary file behind.

#include <filesystem>
#include <functional>
#include <string>

namespace app {

// The file a write lands in: the target of a link, which stays a link.
std::filesystem::path write_landing(const std::filesystem::path& path);

// Writes the file at `path` with `write`, which fills the open temporary
// file and returns the reason it failed, or nothing. The new file has the
// mode of the file it replaces, or a new file's. The reason it failed, or
// nothing.
std::string replace_through_temporary(const std::filesystem::path& path, const std::function<std::string(int fd)>& write);

}  // namespace app
