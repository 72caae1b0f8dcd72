#pragma once
// The built-in character set: a CP437 8-pixel-wide console font from the
// host's console fonts (PSF1 or PSF2, gzipped or not), read at run time.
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

// Where the built-in set is looked for, first found first. default8x16 is the
// PC's own 8x16 set in CP437 order.
inline constexpr const char* console_font_candidates[] = {
    "/usr/share/consolefonts/default8x16.psf.gz",
    "/usr/share/kbd/consolefonts/default8x16.psfu.gz",
    "/usr/share/kbd/consolefonts/default8x16.psf.gz",
    "/usr/share/consolefonts/Lat15-VGA16.psf.gz",
};

// A PSF1 or PSF2 font, its bytes already unpacked; nothing when it is not
// one, or its glyphs are wider than 8 pixels.
std::optional<GlyphSet> parse_psf(std::span<const std::uint8_t> bytes);

// The bytes of a file, gunzipped when it is gzipped; nothing when unreadable.
std::optional<std::vector<std::uint8_t>> read_maybe_gzipped(const std::filesystem::path& path);

std::optional<GlyphSet> read_console_font(const std::filesystem::path& path);

// The first candidate that reads as a font, with its path.
struct FoundFont {
    GlyphSet set;
    std::filesystem::path path;
};
std::optional<FoundFont> find_console_font();

}  // namespace platform::window
