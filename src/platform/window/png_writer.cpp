/*
 * Encodes an image as an 8-bit RGB PNG through libpng, and cuts rectangles out of images. The path
 * overload opens the file and hands its stream to the other overload, which does all the encoding.
 * Enlarging happens on the way out: one row is widened into a buffer, and that buffer is written
 * scale times, so no enlarged image is ever held.
 */
#include "platform/window/png_writer.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::window {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// The result has the size asked for even where the rectangle runs past the right or bottom edge;
// pixels there keep what the constructor gave them. Only those two edges are tested, so x and y
// must not be negative.
Image crop(const Image& image, int x, int y, int width, int height) {
    Image out(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (x + column < image.width && y + row < image.height) {
                out.set(column, row, image.at(x + column, y + row));
            }
        }
    }
    return out;
}

std::string write_png(const std::filesystem::path& path, const Image& image, int scale) {
    if (scale < 1 || image.width == 0 || image.height == 0) {
        return "nothing to write";
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return std::strerror(errno);
    }
    return write_png(file.get(), image, scale);
}

std::string write_png(std::FILE* file, const Image& image, int scale) {
    if (scale < 1 || image.width == 0 || image.height == 0) {
        return "nothing to write";
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // One test covers both allocations, since info stays null when png could not be made.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    const auto width = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(scale);
    std::vector<png_byte> line(width * 3);
    // libpng reports errors by longjmp; nothing with a destructor is made
    // between here and the end, so nothing is skipped.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "cannot write the image";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(image.height * scale), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            // With scale 3, output columns 0 to 2 read source pixel 0 and columns 3 to 5 read
            // pixel 1.
            const Rgb c = image.at(static_cast<int>(x / static_cast<std::size_t>(scale)), y);
            line[3 * x] = c.r;
            line[3 * x + 1] = c.g;
            line[3 * x + 2] = c.b;
        }
        for (int repeat = 0; repeat < scale; ++repeat) {
            png_write_row(png, line.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The bytes went through stdio's buffer, so a full disk may show itself only at this flush.
    if (std::fflush(file) != 0) {
        return std::strerror(errno);
    }
    return {};
}

}  // namespace platform::window
