#pragma once
// Text broken into lines at its blanks: how every front-end words what it
// shows beside the page or in its place (the guide, the line while the game
// runs, the notice of a terminal too small for the page).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// `text` in lines of at most `width` characters (a width below 1 counts as
// 1), broken at the blanks between its words; a word wider than a line is
// cut. Every line after the first begins with `continuation`, of which at
// most width - 1 characters are kept so that a line always has room.
std::vector<std::string> word_wrap(std::string_view text, std::size_t width, std::string_view continuation = "");

}  // namespace platform
