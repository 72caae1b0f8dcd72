#pragma once
// A window's pixels as the X server holds them, read back with XGetImage:
// what a person sees of it, for tests that wait until part of it changes.

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace e2e {

class WindowPixels {
public:
    // Connects to `display` (":N"); connected() tells whether that worked.
    WindowPixels(const std::string& display, unsigned long window);
    ~WindowPixels();
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    bool connected() const { return display_ != nullptr; }
    // The pixels of the rectangle, row by row as 0xRRGGBB; empty when the
    // server could not give them (the window gone, the rectangle outside it).
    std::vector<std::uint32_t> read(int x, int y, int w, int h) const;

private:
    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
};

}  // namespace e2e
