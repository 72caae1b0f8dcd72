/*
 * Works out window rectangles in whole numbers from one unit, the picture's width by three
 * quarters of it. place_screen picks the multiple of the unit that fits, and place_with_guide
 * recovers that multiple from the result to size the guide. opening_size does the sum the other
 * way round, through width_with_guide, to find a window with room for both. driver_point and
 * fit_picture map window pixels back to picture pixels and must keep the same rounding.
 */
#include "platform/window/layout.hpp"

#include <algorithm>

#include "platform/presentation/mouse_units.hpp"
#include "platform/window/renderer.hpp"

namespace platform::window {

Rect screen_size(int image_width, int scale) {
    const int w = std::max(image_width, 1);
    // The height is cut to a whole number before scaling, so scale n is exactly n times scale 1:
    // 640 gives 480, and 960 at scale 2.
    return {0, 0, w * scale, w * 3 / 4 * scale};
}

Rect place_screen(int window_w, int window_h, int image_width) {
    const Rect unit = screen_size(image_width, 1);
    // A 1920 by 1080 window and a 640-pixel picture give min(3, 2) = 2, so 1280 by 960 at (320,
    // 60). A 500 by 300 window gives 0 and takes the branch below: 400 by 300.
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

namespace {

// The guide's text grows with the page, half as fast: readable beside it
// without taking the room the page wants.
int text_scale_for(int screen_scale) { return std::max(1, (screen_scale + 1) / 2); }

}  // namespace

int width_with_guide(int image_width, int scale, int columns) {
    const int t = text_scale_for(scale);
    // The two extra columns are the two gaps place_with_guide sets aside, so both sums must change
    // together.
    return screen_size(image_width, scale).w + (columns + 2) * guide_glyph_width * t;
}

Rect opening_size(int usable_w, int usable_h, int image_width, int wanted_scale, int guide_columns) {
    const Rect unit = screen_size(image_width, 1);
    int most = wanted_scale;
    if (most <= 0) {
        most = usable_w > 0 && usable_h > 0 ? std::max(1, std::min(usable_w / unit.w, usable_h / unit.h)) : 1;
    }
    // A smaller page with the guide beside it, before a larger one alone: the
    // guide is what a new user reads first. A scale asked for is kept.
    const int least = wanted_scale > 0 ? wanted_scale : 1;
    // On 1440 by 1000 with a 640-pixel picture and 40 columns, scale 2 needs 1280 + 42 * 8 = 1616
    // and is too wide; scale 1 needs 976, so the window opens at 976 by 480.
    for (int scale = most; scale >= least; --scale) {
        const int wide = width_with_guide(image_width, scale, guide_columns);
        if (wide <= usable_w) {
            return {0, 0, wide, screen_size(image_width, scale).h};
        }
    }
    return screen_size(image_width, most);
}

GuidedLayout place_with_guide(int window_w, int window_h, int image_width, int glyph_lines) {
    GuidedLayout layout;
    layout.screen = place_screen(window_w, window_h, image_width);
    const Rect unit = screen_size(image_width, 1);
    // A screen shrunk to fit is narrower than the unit, so this comes to 0 and no guide is placed.
    const int scale = unit.w > 0 ? layout.screen.w / unit.w : 0;
    if (scale < 1 || glyph_lines < 1) {
        return layout;  // a window smaller than the page at its least has no room
    }
    const int t = text_scale_for(scale);
    const int cell_w = guide_glyph_width * t;
    const int gap = cell_w;
    // One gap separates page and guide, the other is left for the outer margins. In 1920 by 1080
    // with the page at 1280 and text scale 1, (1920 - 1280 - 16) / 8 = 78 columns, cut to 60.
    const int columns = std::min(guide_most_columns, (window_w - layout.screen.w - 2 * gap) / cell_w);
    const int rows = layout.screen.h / (glyph_lines * t);
    if (columns < guide_fewest_columns || rows < 1) {
        return layout;
    }
    layout.text_scale = t;
    layout.columns = columns;
    layout.rows = rows;
    const int guide_w = columns * cell_w;
    const int left = (window_w - (layout.screen.w + gap + guide_w)) / 2;
    // Only x moves; the page keeps the height and y of place_screen, and the guide starts level
    // with its top.
    layout.screen.x = left;
    layout.guide = {left + layout.screen.w + gap, layout.screen.y, guide_w, rows * glyph_lines * t};
    return layout;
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
    // dx is below screen.w, so the truncated px stays below image_w; py likewise.
    const long px = static_cast<long>(dx) * image_w / screen.w;
    const long py = static_cast<long>(dy) * image_h / screen.h;
    const int cell_w = cell_width(view);
    const int lines = std::max<int>(1, view.scan_lines);
    const int units = mouse_units_per_column(view);
    constexpr int row_units = presentation::units_per_row;
    const long column = px / cell_w;
    const long row = py / lines;
    // With 8-pixel cells, 8 units a column and 14 scan lines, picture pixel (50, 36) is column 6
    // with 2 over and row 2 with 8 over: x = 48 + 2 = 50, y = 16 + 64 / 14 = 20.
    return DriverPoint{static_cast<int>(column * units + (px % cell_w) * units / cell_w),
                       static_cast<int>(row * row_units + (py % lines) * row_units / lines)};
}

Image fit_picture(const Image& picture, int width, int height) {
    Image shown(width, height);
    if (picture.width <= 0 || picture.height <= 0) {
        return shown;
    }
    for (int y = 0; y < height; ++y) {
        // The same truncating division as in driver_point; rounding to nearest here would shift
        // the picture against the clicks.
        const int py = static_cast<int>(static_cast<long>(y) * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const int px = static_cast<int>(static_cast<long>(x) * picture.width / width);
            shown.set(x, y, picture.at(px, py));
        }
    }
    return shown;
}

}  // namespace platform::window
