#pragma once
// The window's picture brought up to date where the page's picture changed:
// a held key changes a cell or two, and fitting all of the window's
// 1280 by 960 pixels again for those was most of what a key cost.

#include <optional>

#include "platform/window/image.hpp"
#include "platform/window/layout.hpp"

namespace platform::window {

// `shown` is fit_picture(before, ...) at its own size; afterwards it is
// fit_picture(after, ...), the same to the pixel, with only the window
// pixels whose picture pixels differ written again. The window rectangle
// written, or nothing when the pictures are the same. Pictures of another
// size are fitted whole.
std::optional<Rect> refit_changed(const Image& before, const Image& after, Image& shown);

}  // namespace platform::window
