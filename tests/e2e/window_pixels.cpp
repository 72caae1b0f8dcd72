#include "window_pixels.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {
namespace {

// A request the server refuses (a window that went away) is an empty
// answer here, not the end of the test program, as Xlib's default would be.
int ignore_error(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

}  // namespace

WindowPixels::WindowPixels(const std::string& display, unsigned long window)
    : display_(XOpenDisplay(display.c_str())), window_(window) {
    XSetErrorHandler(ignore_error);
}

WindowPixels::~WindowPixels() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

std::vector<std::uint32_t> WindowPixels::read(int x, int y, int w, int h) const {
    std::vector<std::uint32_t> pixels;
    if (display_ == nullptr || w <= 0 || h <= 0) {
        return pixels;
    }
    XImage* image = XGetImage(display_, window_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes,
                              ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFFu));
        }
    }
    XDestroyImage(image);
    return pixels;
}

}  // namespace e2e
