// The PNG written is the image, pixel for pixel, each repeated `scale` times.

#include <gtest/gtest.h>

#include <png.h>

#include "platform/window/png_writer.hpp"
#include "window_support.hpp"

namespace {

using namespace window_test;
using namespace platform::window;

// Reads a file back through libpng itself; nullopt if it cannot be opened or decoded.
std::optional<Image> read_png(const fs::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return std::nullopt;
    }
    // Set between the two read calls, this has libpng convert whatever the file holds to 8-bit
    // RGB. The row stride of 0 below means rows packed without padding, which is how image.rgb has
    // to hold them.
    png.format = PNG_FORMAT_RGB;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

TEST(PngWriter, WritesEveryPixelScaled) {
    Image image(3, 2);
    image.set(0, 0, rgb_of(0x0000AA));
    image.set(1, 0, rgb_of(0xFFFF55));
    image.set(2, 1, rgb_of(0xAA5500));
    TempDir dir;
    for (const int scale : {1, 3}) {
        const fs::path path = dir.path() / ("out" + std::to_string(scale) + ".png");
        ASSERT_EQ(write_png(path, image, scale), "");
        const auto back = read_png(path);
        ASSERT_TRUE(back.has_value());
        ASSERT_EQ(back->width, 3 * scale);
        ASSERT_EQ(back->height, 2 * scale);
        for (int y = 0; y < back->height; ++y) {
            for (int x = 0; x < back->width; ++x) {
                // Dividing takes each block of scale by scale pixels back to its source: at scale
                // 3, (7, 4) is checked against (2, 1).
                EXPECT_EQ(back->at(x, y), image.at(x / scale, y / scale)) << x << "," << y;
            }
        }
    }
    EXPECT_NE(write_png(dir.path() / "no-such-dir" / "out.png", image), "");
}

TEST(PngWriter, CropKeepsThePart) {
    Image image(4, 4);
    image.set(2, 1, rgb_of(0x55FF55));
    const Image part = crop(image, 1, 1, 2, 2);
    EXPECT_EQ(part.width, 2);
    EXPECT_EQ(part.height, 2);
    // Pixel (2, 1) less the corner (1, 1) is (1, 0). The part's (0, 0) is the image's (1, 1),
    // never set and so still black.
    EXPECT_EQ(part.at(1, 0), rgb_of(0x55FF55));
    EXPECT_EQ(part.at(0, 0), rgb_of(0x000000));
}

}  // namespace
