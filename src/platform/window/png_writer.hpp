#pragma once
// Writing a picture of the screen as a PNG file, each pixel repeated `scale`
// times across and down.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/window/image.hpp"

namespace platform::window {

// Empty on success, else why not.
std::string write_png(const std::filesystem::path& path, const Image& image, int scale = 1);
// The same into a stream opened for writing, flushed at the end; the caller closes it.
std::string write_png(std::FILE* file, const Image& image, int scale = 1);

// A part of an image.
Image crop(const Image& image, int x, int y, int width, int height);

}  // namespace platform::window
