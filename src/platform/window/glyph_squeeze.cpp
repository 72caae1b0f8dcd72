#include "platform/window/glyph_squeeze.hpp"

#include <bit>
#include <limits>

namespace platform::window {
namespace {

// What a way of squeezing costs. A lit line merged into another costs 10,
// one merged into a copy of itself 9 (a stroke one line shorter); moving
// the baseline or losing the blank top costs more than three lit lines, and
// a merge that needs pixels of both lines (the glyph cannot fit otherwise)
// more than any other way.
constexpr int merged_line = 10;
constexpr int merged_copy = 9;
constexpr int moved_baseline_per_line = 35;
constexpr int lost_blank_top = 35;
constexpr int mixed_merge = 1000;

using Source = std::array<std::uint8_t, source_lines>;

bool covers(std::uint8_t line, std::uint8_t part) { return (part & ~line) == 0; }

struct Group {
    int cost = 0;
    std::uint8_t kept = 0;    // the widest line of the group
    std::uint8_t pixels = 0;  // all of the group's: the kept line's, unless mixed
};

// Source lines [first, end) shown as target line `target`.
Group group(const Source& s, int first, int end, int target) {
    Group g;
    std::uint8_t all = 0;
    int widest = first;
    for (int r = first; r < end; ++r) {
        all = static_cast<std::uint8_t>(all | s[static_cast<std::size_t>(r)]);
        if (std::popcount(s[static_cast<std::size_t>(r)]) > std::popcount(s[static_cast<std::size_t>(widest)])) {
            widest = r;
        }
    }
    g.kept = static_cast<std::uint8_t>(widest);
    g.pixels = all;
    const std::uint8_t kept = s[static_cast<std::size_t>(widest)];
    for (int r = first; r < end; ++r) {
        const std::uint8_t line = s[static_cast<std::size_t>(r)];
        if (r == widest || line == 0) {
            continue;
        }
        g.cost += !covers(kept, line) ? mixed_merge : line == kept ? merged_copy : merged_line;
    }
    if (first <= source_baseline && source_baseline < end) {
        const int off = target - eleven_line_baseline;
        g.cost += moved_baseline_per_line * (off < 0 ? -off : off);
    }
    if (target == 0 && s[0] == 0 && all != 0) {
        g.cost += lost_blank_top;
    }
    return g;
}

SqueezedGlyph squeeze_text(const Source& s) {
    constexpr int none = std::numeric_limits<int>::max();
    // best[i][j]: the least cost of source lines i.. as target lines j..;
    // end[i][j]: where the first of those groups ends.
    std::array<std::array<int, eleven_lines + 1>, source_lines + 1> best{};
    std::array<std::array<int, eleven_lines + 1>, source_lines + 1> end{};
    for (auto& row : best) {
        row.fill(none);
    }
    best[source_lines][eleven_lines] = 0;
    for (int i = source_lines - 1; i >= 0; --i) {
        for (int j = eleven_lines - 1; j >= 0; --j) {
            const auto ii = static_cast<std::size_t>(i);
            const auto jj = static_cast<std::size_t>(j);
            // Each later target line takes at least one source line.
            for (int e = i + 1; e <= source_lines - (eleven_lines - 1 - j); ++e) {
                const int rest = best[static_cast<std::size_t>(e)][jj + 1];
                if (rest == none) {
                    continue;
                }
                const int cost = group(s, i, e, j).cost + rest;
                if (cost < best[ii][jj]) {
                    best[ii][jj] = cost;
                    end[ii][jj] = e;
                }
            }
        }
    }
    SqueezedGlyph out;
    int i = 0;
    for (int j = 0; j < eleven_lines; ++j) {
        const int e = end[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        const Group g = group(s, i, e, j);
        out.lines[static_cast<std::size_t>(j)] = g.pixels;
        out.kept[static_cast<std::size_t>(j)] = g.kept;
        i = e;
    }
    return out;
}

}  // namespace

SqueezedGlyph squeeze_glyph(std::uint8_t code, const Source& source) {
    if (is_line_or_block(code)) {
        SqueezedGlyph out;
        for (int j = 0; j < eleven_lines; ++j) {
            const auto line = static_cast<std::size_t>(line_glyph_first_line + j);
            out.lines[static_cast<std::size_t>(j)] = source[line];
            out.kept[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(line);
        }
        return out;
    }
    return squeeze_text(source);
}

}  // namespace platform::window
