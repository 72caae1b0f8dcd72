/*
 * Builds the window's title from the guide's state, passing the file's name through a filter that
 * leaves only characters a title can show.
 */
#include "platform/window/window_title.hpp"

#include <optional>

#include "platform/cp437.hpp"

namespace platform::window {
namespace {

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::string printable(std::string_view utf8) {
    std::string shown;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::optional<char32_t> c = cp437::next_utf8(utf8, at);
        cp437::append_utf8(shown, c && !is_control(*c) ? *c : U'?');
    }
    return shown;
}

}  // namespace

std::string window_title(std::string_view program, const GuideState& state) {
    if (state.file.empty()) {
        return std::string(program);
    }
    // A file not on disk yet gets the star even with no unsaved change.
    const bool unsaved = state.unsaved || !state.file_exists;
    return (unsaved ? "*" : "") + printable(state.file) + " - " + std::string(program);
}

}  // namespace platform::window
