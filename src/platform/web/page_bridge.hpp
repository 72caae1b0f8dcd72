#pragma once
// What the C side asks of the page's script (trkedit-page.js): show a frame,
// show the guide, sleep until input arrives, and look after the files once
// the editor is idle. The page's handlers call back through the functions
// web_main exports.

#include <cstdint>

namespace platform::web {

// Paints `width` by `height` RGBA pixels on the page's canvas, one canvas
// pixel for each.
void show_frame(const std::uint8_t* rgba, int width, int height);
// The guide beside the page, as the JSON guide_json makes.
void show_guide(const char* json);
// Sleeps until the page hands over input, or `timeout_ms` have passed
// (negative: no timeout). Only here does the editor give the browser back
// its thread, so an idle editor runs no code at all.
void wait_for_input(int timeout_ms);
// The editor is about to wait: files it wrote are made to last (the
// browser's storage synchronised, the user's folder written).
void files_settled();
// Milliseconds on the page's clock.
double now_ms();

}  // namespace platform::web
