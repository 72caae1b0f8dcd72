#include "platform/window/picture_refit.hpp"

#include <algorithm>
#include <cstring>

namespace platform::window {
namespace {

// The picture's pixel a window pixel shows, as fit_picture takes it.
int source_of(int at, int picture_size, int shown_size) {
    return static_cast<int>(static_cast<long>(at) * picture_size / shown_size);
}

// The window pixels first..last whose picture pixels lie in from..to.
std::pair<int, int> shown_span(int from, int to, int picture_size, int shown_size) {
    int first = 0;
    while (first < shown_size && source_of(first, picture_size, shown_size) < from) {
        ++first;
    }
    first = std::min(first, shown_size - 1);  // a shrunk picture may show none of them: one pixel, written as it is
    int last = first;
    while (last + 1 < shown_size && source_of(last + 1, picture_size, shown_size) <= to) {
        ++last;
    }
    return {first, last};
}

}  // namespace

std::optional<Rect> refit_changed(const Image& before, const Image& after, Image& shown) {
    if (before.width != after.width || before.height != after.height || after.width <= 0 || after.height <= 0 ||
        shown.width <= 0 || shown.height <= 0) {
        shown = fit_picture(after, shown.width, shown.height);
        return Rect{0, 0, shown.width, shown.height};
    }
    // The smallest box of picture pixels holding every change.
    int top = after.height;
    int bottom = -1;
    int left = after.width;
    int right = -1;
    const auto row_bytes = static_cast<std::size_t>(after.width) * 3;
    for (int y = 0; y < after.height; ++y) {
        const std::uint8_t* was = before.rgb.data() + before.index(0, y);
        const std::uint8_t* is = after.rgb.data() + after.index(0, y);
        if (std::memcmp(was, is, row_bytes) == 0) {
            continue;
        }
        top = std::min(top, y);
        bottom = y;
        for (int x = 0; x < after.width; ++x) {
            if (std::memcmp(was + 3 * x, is + 3 * x, 3) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (bottom < 0) {
        return std::nullopt;
    }
    const auto [x0, x1] = shown_span(left, right, after.width, shown.width);
    const auto [y0, y1] = shown_span(top, bottom, after.height, shown.height);
    for (int y = y0; y <= y1; ++y) {
        const int py = source_of(y, after.height, shown.height);
        for (int x = x0; x <= x1; ++x) {
            shown.set(x, y, after.at(source_of(x, after.width, shown.width), py));
        }
    }
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace platform::window
