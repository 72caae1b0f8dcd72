#include "platform/terminal/attribute_style.hpp"

#include <array>

#include "platform/presentation/monochrome_attribute.hpp"
#include "platform/terminal/vt.hpp"

namespace platform::terminal {
namespace {

// The xterm colour cube's six levels per channel.
constexpr std::array<std::uint8_t, 6> cube_levels = {0, 95, 135, 175, 215, 255};

// CGA colour number (blue bit 0, green 1, red 2) to ANSI (red bit 0, green 1, blue 2).
constexpr std::array<int, 8> ansi_of_cga = {0, 4, 2, 6, 1, 5, 3, 7};

int distance(Rgb a, Rgb b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

void append_rgb(std::string& out, const char* which, Rgb c) {
    out += which;
    out += ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b);
}

// How light a colour looks (ITU-R BT.601 weights, times 1000).
int lightness(Rgb c) { return 299 * c.r + 587 * c.g + 114 * c.b; }

void append_colours(std::string& out, int foreground, int background, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::none:
        if (foreground >= 8) {
            out += ";1";
        }
        if (lightness(cga_palette[static_cast<std::size_t>(background)]) >
            lightness(cga_palette[static_cast<std::size_t>(foreground)])) {
            out += ";7";
        }
        break;
    case ColourDepth::truecolor:
        append_rgb(out, ";38", cga_palette[static_cast<std::size_t>(foreground)]);
        append_rgb(out, ";48", cga_palette[static_cast<std::size_t>(background)]);
        break;
    case ColourDepth::palette256:
        out += ";38;5;" + std::to_string(nearest_256(cga_palette[static_cast<std::size_t>(foreground)]));
        out += ";48;5;" + std::to_string(nearest_256(cga_palette[static_cast<std::size_t>(background)]));
        break;
    case ColourDepth::sixteen:
        out += ";" + std::to_string((foreground >= 8 ? 90 : 30) + ansi_of_cga[static_cast<std::size_t>(foreground & 7)]);
        out += ";" + std::to_string((background >= 8 ? 100 : 40) + ansi_of_cga[static_cast<std::size_t>(background & 7)]);
        break;
    case ColourDepth::eight:
        if (foreground >= 8) {
            out += ";1";
        }
        out += ";" + std::to_string(30 + ansi_of_cga[static_cast<std::size_t>(foreground & 7)]);
        out += ";" + std::to_string(40 + ansi_of_cga[static_cast<std::size_t>(background & 7)]);  // no bright ones
        break;
    }
}

}  // namespace

Rgb xterm_colour(std::uint8_t index) {
    if (index >= 232) {
        const auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return {level, level, level};
    }
    const int cube = index - 16;
    return {cube_levels[static_cast<std::size_t>(cube / 36)], cube_levels[static_cast<std::size_t>(cube / 6 % 6)],
            cube_levels[static_cast<std::size_t>(cube % 6)]};
}

std::uint8_t nearest_256(Rgb colour) {
    // Indexes 0..15 are left out: every terminal sets those to colours of its own.
    std::uint8_t best = 16;
    int best_distance = distance(colour, xterm_colour(16));
    for (int i = 17; i < 256; ++i) {
        const int d = distance(colour, xterm_colour(static_cast<std::uint8_t>(i)));
        if (d < best_distance) {
            best = static_cast<std::uint8_t>(i);
            best_distance = d;
        }
    }
    return best;
}

std::string attribute_sgr(std::uint8_t attribute, bool monochrome, ColourDepth depth) {
    std::string out(vt::csi);
    out += '0';
    if (monochrome) {
        const presentation::MonochromeAttribute look = presentation::monochrome_attribute(attribute);
        if (look.reverse) {
            out += ";7";
        } else if (look.underline) {
            out += ";4";
        }
        if (look.bright) {
            out += ";1";
        }
        if (look.blink) {
            out += ";5";
        }
    } else {
        const presentation::ColourAttribute colour = presentation::colour_attribute(attribute);
        append_colours(out, colour.foreground, colour.background, depth);
        if (colour.blink) {
            out += ";5";
        }
    }
    out += "m";
    return out;
}

std::string cursor_sgr(std::uint8_t attribute, bool monochrome, ColourDepth depth, bool marked) {
    std::string out = "\x1b[0";
    if (monochrome) {
        // Light on dark turns dark on light and back; a cell that shows
        // nothing becomes a lit block.
        const presentation::MonochromeAttribute look = presentation::monochrome_attribute(attribute);
        if (!(look.reverse || marked)) {
            out += ";7";
        }
        if (look.bright) {
            out += ";1";
        }
        if (look.blink) {
            out += ";5";
        }
        out += "m";
        return out;
    }
    const presentation::ColourAttribute colour = presentation::colour_attribute(attribute);
    const int foreground = colour.foreground;
    const int background = colour.background;
    if (depth == ColourDepth::none) {
        // Only bold and reverse to go by: reverse where the cell has none.
        if (foreground >= 8) {
            out += ";1";
        }
        const bool reversed = lightness(cga_palette[static_cast<std::size_t>(background)]) >
                              lightness(cga_palette[static_cast<std::size_t>(foreground)]);
        if (!(reversed || marked)) {
            out += ";7";
        }
    } else {
        // The cell's two colours swapped (back, in a block). A cell of one
        // colour (the ink as the paper, or as near as eight colours come)
        // shows nothing to swap: the cursor is a block of the colour that
        // stands out against it.
        const bool one_colour = depth == ColourDepth::eight ? (foreground & 7) == background : foreground == background;
        if (one_colour) {
            constexpr int black = 0;
            constexpr int light_grey = 7;
            const int half_light = lightness(Rgb{0xFF, 0xFF, 0xFF}) / 2;
            const int block = lightness(cga_palette[static_cast<std::size_t>(background)]) > half_light ? black : light_grey;
            append_colours(out, block, block, depth);
        } else if (marked) {
            append_colours(out, foreground, background, depth);
        } else if (depth == ColourDepth::eight) {
            // Bold brightens whatever colour is the ink after a reverse:
            // the swap is written out.
            append_colours(out, background, foreground, depth);
        } else {
            // Reverse video is the swap, and from the cell's own colours a
            // cursor move is then "ESC [ 7 m" alone.
            append_colours(out, foreground, background, depth);
            out += ";7";
        }
    }
    if (colour.blink) {
        out += ";5";
    }
    out += "m";
    return out;
}

}  // namespace platform::terminal
