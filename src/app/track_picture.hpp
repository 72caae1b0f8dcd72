#pragma once
// A picture of a track as the editor shows it: the editor itself loads the
// track and draws the page on an emulated VGA without a mouse, and the page
// is rendered as the adapter shows it, without the text cursor.

#include <optional>
#include <string>

#include "platform/window/image.hpp"

namespace app {

struct PictureRequest {
    std::string track;                // as typed: a name or a path, with or without .trk
    std::optional<std::string> font;  // glyphs of this file instead of zarvel.evf
    bool track_only = false;          // the 30 by 30 grid alone
};

struct Picture {
    platform::window::Image image;
    std::string name;   // the track's DOS name: MYTRAC~1 for "my track.trk"
    std::string error;  // empty when the picture was made
};

Picture make_track_picture(const PictureRequest& request);

}  // namespace app
