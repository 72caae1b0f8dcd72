#pragma once
// Where the screen goes in the window, and where a window point falls on the
// screen. The PC's monitor shows whatever the adapter sends on a 4:3 tube, so
// the picture is shown 4:3 (640 by 350 pixels as 640 by 480), as large as
// whole multiples of that allow, centred.

#include <optional>

#include "platform/pc/pc.hpp"
#include "platform/window/image.hpp"

namespace platform::window {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The 4:3 size the picture of `image_width` pixels is shown at, times `scale`.
Rect screen_size(int image_width, int scale);

// The largest whole multiple of the 4:3 size that fits the window (at least
// one; a smaller window shows it shrunk to fit), centred.
Rect place_screen(int window_w, int window_h, int image_width);

// The page and the guide beside it, when the window is wide enough for both:
// the screen as place_screen would size it, the guide's text at `text_scale`
// (its glyphs guide_glyph_width pixels wide and `glyph_lines` high, times
// that) right of it, at least guide_fewest_columns wide and at most
// guide_most_columns, the two centred as one. Without the room, the screen
// alone as place_screen puts it and an empty guide.
inline constexpr int guide_glyph_width = 8;
inline constexpr int guide_fewest_columns = 30;
inline constexpr int guide_most_columns = 60;
struct GuidedLayout {
    Rect screen;
    Rect guide;          // empty: no guide
    int text_scale = 1;  // pixels of the window a pixel of the guide's font takes
    int columns = 0;     // characters a guide line holds
    int rows = 0;        // lines the guide holds
    friend bool operator==(const GuidedLayout&, const GuidedLayout&) = default;
};
GuidedLayout place_with_guide(int window_w, int window_h, int image_width, int glyph_lines);
// The window width that shows the screen at `scale` with a guide of `columns`.
int width_with_guide(int image_width, int scale, int columns);

// The size the window opens at on a display whose usable part is `usable_w`
// by `usable_h` (0: unknown): the screen at `wanted_scale`, or at the largest
// whole multiple the display takes when that is 0, and beside it a guide of
// `guide_columns` wherever the display has room for both, at the largest
// scale that leaves it that room. Never less than the screen at scale 1.
Rect opening_size(int usable_w, int usable_h, int image_width, int wanted_scale, int guide_columns);

// The mouse driver's coordinates of a window point: 16 (or 8) units a
// column and 8 a row, the point's place inside the cell adding the rest.
// Nothing when the point is outside the picture.
struct DriverPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const DriverPoint&, const DriverPoint&) = default;
};
std::optional<DriverPoint> driver_point(const Rect& screen, int image_w, int image_h, const pc::AdapterView& view,
                                        int window_x, int window_y);

// The picture as the screen of `width` by `height` window pixels shows it:
// each window pixel is the picture's pixel that driver_point takes it for,
// so what is seen and what a click reaches agree to the pixel.
Image fit_picture(const Image& picture, int width, int height);

}  // namespace platform::window
