#pragma once
// What the window tests share: a sample track, the built-in set and the
// editor's font file made of it, the glyphs of the set for 11-line rows, and
// the comparison of a cell's pixels with glyph rows.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"
#include "platform/window/built_in_font.hpp"
#include "platform/window/eleven_line_font.hpp"
#include "platform/window/image.hpp"
#include "track/track_image.hpp"

namespace window_test {

namespace fs = std::filesystem;
using platform::window::Image;
using platform::window::Rgb;

using test_support::TempDir;

inline void write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A track with a straight piece and a corner on grass, water elsewhere.
inline std::vector<std::uint8_t> sample_track() {
    track::TrackImage t;
    for (std::uint8_t y = 0; y < track::grid_size; ++y) {
        for (std::uint8_t x = 0; x < track::grid_size; ++x) {
            track::set_terrain(t, x, y, static_cast<std::uint8_t>((x + y) % 4));
        }
    }
    track::set_element(t, 2, 2, 4);
    track::set_element(t, 3, 2, 5);
    track::set_element(t, 4, 2, 6);
    track::set_scenery(t, 1);
    return {t.bytes.begin(), t.bytes.end()};
}

// The built-in set's glyphs, each as the 32 glyph rows cell_shows compares with.
struct BuiltInGlyphs {
    std::array<std::array<std::uint8_t, 32>, 256> glyphs{};
};
inline const BuiltInGlyphs& built_in_set() {
    static const BuiltInGlyphs set = [] {
        BuiltInGlyphs made;
        for (std::size_t c = 0; c < 256; ++c) {
            std::copy(platform::window::built_in_font[c].begin(), platform::window::built_in_font[c].end(),
                      made.glyphs[c].begin());
        }
        return made;
    }();
    return set;
}

// Glyph `c` of the built-in set for 11-line rows, as the glyph rows
// cell_shows compares with.
inline std::array<std::uint8_t, 32> eleven_line_glyph(std::uint8_t c) {
    std::array<std::uint8_t, 32> rows{};
    const auto& glyph = platform::window::eleven_line_font[c];
    std::copy(glyph.lines.begin(), glyph.lines.end(), rows.begin());
    return rows;
}

// The font as the editor's font file: 256 glyphs of 16 bytes.
inline std::vector<std::uint8_t> font_file_bytes(const BuiltInGlyphs& set) {
    std::vector<std::uint8_t> bytes;
    for (const auto& glyph : set.glyphs) {
        bytes.insert(bytes.end(), glyph.begin(), glyph.begin() + 16);
    }
    return bytes;
}

// The pixels of cell (column, row), `lines` scan lines of `cell_w` pixels,
// against the glyph's rows 0.. in fg on bg, glyph pixels `cell_w / 8` wide.
// `shown` lines of the cell are checked (a partial last row shows fewer).
inline testing::AssertionResult cell_shows(const Image& image, int column, int row, int cell_w, int lines,
                                           const std::array<std::uint8_t, 32>& glyph, Rgb fg, Rgb bg,
                                           int shown = -1) {
    const int repeat = cell_w / 8;
    if (shown < 0) {
        shown = lines;
    }
    for (int line = 0; line < shown; ++line) {
        for (int x = 0; x < cell_w; ++x) {
            const bool on = (glyph[static_cast<std::size_t>(line)] & (0x80 >> (x / repeat))) != 0;
            const Rgb want = on ? fg : bg;
            const int px = column * cell_w + x;
            const int py = row * lines + line;
            if (px >= image.width || py >= image.height) {
                return testing::AssertionFailure() << "pixel (" << px << "," << py << ") outside the image";
            }
            const Rgb got = image.at(px, py);
            if (!(got == want)) {
                return testing::AssertionFailure()
                       << "cell (" << column << "," << row << ") line " << line << " x " << x << ": got "
                       << int(got.r) << "," << int(got.g) << "," << int(got.b) << " want " << int(want.r) << ","
                       << int(want.g) << "," << int(want.b);
            }
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace window_test
