#include "platform/window/layout.hpp"

#include <algorithm>

#include "platform/presentation/mouse_units.hpp"
#include "platform/window/renderer.hpp"

namespace platform::window {

Rect screen_size(int image_width, int scale) {
    const int w = std::max(image_width, 1);
    return {0, 0, w * scale, w * 3 / 4 * scale};
}

Rect place_screen(int window_w, int window_h, int image_width) {
    const Rect unit = screen_size(image_width, 1);
    int scale = std::min(window_w / unit.w, window_h / unit.h);
    Rect r;
    if (scale >= 1) {
        r = screen_size(image_width, scale);
    } else {
        // Too small a window: shrink to fit, still 4:3.
        r.w = std::min(window_w, window_h * 4 / 3);
        r.h = r.w * 3 / 4;
    }
    r.x = (window_w - r.w) / 2;
    r.y = (window_h - r.h) / 2;
    return r;
}

std::optional<DriverPoint> driver_point(const Rect& screen, int image_w, int image_h, const pc::AdapterView& view,
                                        int window_x, int window_y) {
    if (screen.w <= 0 || screen.h <= 0 || image_w <= 0 || image_h <= 0) {
        return std::nullopt;
    }
    const int dx = window_x - screen.x;
    const int dy = window_y - screen.y;
    if (dx < 0 || dy < 0 || dx >= screen.w || dy >= screen.h) {
        return std::nullopt;
    }
    const long px = static_cast<long>(dx) * image_w / screen.w;
    const long py = static_cast<long>(dy) * image_h / screen.h;
    const int cell_w = cell_width(view);
    const int lines = std::max<int>(1, view.scan_lines);
    const int units = mouse_units_per_column(view);
    constexpr int row_units = presentation::units_per_row;
    const long column = px / cell_w;
    const long row = py / lines;
    return DriverPoint{static_cast<int>(column * units + (px % cell_w) * units / cell_w),
                       static_cast<int>(row * row_units + (py % lines) * row_units / lines)};
}

Image fit_picture(const Image& picture, int width, int height) {
    Image shown(width, height);
    if (picture.width <= 0 || picture.height <= 0) {
        return shown;
    }
    for (int y = 0; y < height; ++y) {
        const int py = static_cast<int>(static_cast<long>(y) * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const int px = static_cast<int>(static_cast<long>(x) * picture.width / width);
            shown.set(x, y, picture.at(px, py));
        }
    }
    return shown;
}

}  // namespace platform::window
