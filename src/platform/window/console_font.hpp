#pragma once
// A CP437 8-pixel-wide console font (PSF1 or PSF2, gzipped or not), read
// into code page 437 order: how generator/make_built_in_font takes the
// built-in set from console-data's font. No program reads a console font;
// they show the committed set, built_in_font.hpp.
// A font with a Unicode table is put into CP437 order through that table;
// one without is taken to be in CP437 order already.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::window {

struct GlyphSet {
    std::array<std::array<std::uint8_t, 32>, 256> glyphs{};  // row k = byte k, MSB leftmost
    std::array<bool, 256> present{};                         // false: the font lacks it
    int height = 0;
};

// A PSF1 or PSF2 font, its bytes already unpacked; nothing when it is not
// one, or its glyphs are wider than 8 pixels.
std::optional<GlyphSet> parse_psf(std::span<const std::uint8_t> bytes);

// The bytes of a file, gunzipped when it is gzipped; nothing when unreadable.
std::optional<std::vector<std::uint8_t>> read_maybe_gzipped(const std::filesystem::path& path);

std::optional<GlyphSet> read_console_font(const std::filesystem::path& path);

}  // namespace platform::window
