#pragma once
// Where trkedit-render writes: only a picture, only where it was asked to.
// The name must end in ".png"; a file already there must be a regular file
// holding a PNG picture (or nothing), so no track, no FIFO and no device is
// ever taken for one; and the picture is written to a temporary file beside
// it and renamed into place once whole, so a failure leaves what was there.

#include <filesystem>
#include <string>

#include "platform/window/image.hpp"

namespace app {

// The name of the picture of the track named `track` when no -o is given:
// the name as given, without its directory and its ".trk" (in any case),
// with ".png", in the current directory.
std::filesystem::path default_picture_name(const std::string& track);

// Why `path` may not be written; empty when it may.
std::string picture_refusal(const std::filesystem::path& path);

// Writes the picture; empty on success, else why not.
std::string write_picture(const std::filesystem::path& path, const platform::window::Image& image, int scale);

}  // namespace app
