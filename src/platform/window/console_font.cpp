/*
 * Reads a Linux console font, PSF version 1 or 2 and gzipped or not, into a GlyphSet ordered by
 * CP437 character. read_console_font() loads the whole file, then parse_psf() has header() find
 * where glyphs and Unicode table lie. With a table, each CP437 character is looked up by its code
 * point; without one, the font's first 256 glyphs are taken as being in CP437 order already. A
 * failure at any stage comes back as an empty optional.
 */
#include "platform/window/console_font.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/cp437.hpp"

namespace platform::window {

namespace {

// Does no range check: header() calls it only once 32 bytes are known to be there, and its last
// field starts at 28.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}


// Both PSF versions brought to one form. glyph_bytes is the step from one glyph to the next and
// may be larger than height; offsets count from the start of the file.
struct RawFont {
    std::size_t count = 0;
    std::size_t height = 0;
    std::size_t glyph_bytes = 0;
    std::size_t glyphs_at = 0;
    std::size_t table_at = 0;  // 0: no Unicode table
    bool psf2 = false;
};

std::optional<RawFont> header(std::span<const std::uint8_t> b) {
    RawFont f;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        const std::uint8_t mode = b[2];
        f.count = (mode & 0x01) != 0 ? 512 : 256;
        f.height = b[3];
        // Version 1 glyphs are 8 pixels wide, one byte a row.
        f.glyph_bytes = f.height;
        f.glyphs_at = 4;
        if ((mode & 0x06) != 0) {
            // The table follows the last glyph: for 512 glyphs of 16 bytes, 4 + 8192 = 8196.
            f.table_at = 4 + f.count * f.glyph_bytes;
        }
    } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572) {
        const std::uint32_t flags = le32(b, 12);
        f.psf2 = true;
        f.glyphs_at = le32(b, 8);
        f.count = le32(b, 16);
        f.glyph_bytes = le32(b, 20);
        f.height = le32(b, 24);
        // Wider glyphs take more than one byte a row, but copy_glyph() copies one byte for each.
        if (le32(b, 28) > 8 || f.count > 0x10000 || f.height == 0 || f.glyph_bytes < f.height) {
            return std::nullopt;
        }
        if ((flags & 0x01) != 0) {
            f.table_at = f.glyphs_at + f.count * f.glyph_bytes;
        }
    } else {
        return std::nullopt;
    }
    // copy_glyph() checks no bounds itself, so a file too short for its glyphs is turned away
    // here.
    if (f.height == 0 || f.glyphs_at + f.count * f.glyph_bytes > b.size()) {
        return std::nullopt;
    }
    return f;
}

// Unicode code point (single-character entries only) to glyph index.
std::vector<std::pair<char32_t, std::size_t>> unicode_table(std::span<const std::uint8_t> b, const RawFont& f) {
    std::vector<std::pair<char32_t, std::size_t>> table;
    const std::string_view text(reinterpret_cast<const char*>(b.data()), b.size());
    std::size_t at = f.table_at;
    // A table that is cut short yields the entries read so far, not a failure.
    for (std::size_t glyph = 0; glyph < f.count && at < b.size(); ++glyph) {
        bool in_sequence = false;
        if (f.psf2) {
            while (at < b.size() && b[at] != 0xFF) {
                // 0xFE opens a glyph's sequences and 0xFF ends its entry; neither byte occurs in
                // UTF-8. Sequences are still decoded, just to move `at` past them.
                if (b[at] == 0xFE) {
                    in_sequence = true;
                    ++at;
                    continue;
                }
                const auto cp = cp437::next_utf8(text, at);
                if (!in_sequence && cp) {
                    table.emplace_back(*cp, glyph);
                }
            }
            ++at;
        } else {
            while (at + 1 < b.size()) {
                // Version 1 stores 16-bit units, low byte first: 41 00 is U+0041.
                const auto unit = static_cast<char32_t>(b[at] | (b[at + 1] << 8));
                at += 2;
                if (unit == 0xFFFF) {
                    break;
                }
                if (unit == 0xFFFE) {
                    in_sequence = true;
                } else if (!in_sequence) {
                    table.emplace_back(unit, glyph);
                }
            }
        }
    }
    return table;
}

}  // namespace

std::optional<GlyphSet> parse_psf(std::span<const std::uint8_t> bytes) {
    const auto raw = header(bytes);
    // With fewer than 256 glyphs, taking them by position would run past the last one, so such a
    // font needs a table.
    if (!raw || (raw->count < 256 && raw->table_at == 0)) {
        return std::nullopt;
    }
    GlyphSet set;
    // Rows below the 32nd are dropped from a taller font.
    set.height = static_cast<int>(std::min<std::size_t>(raw->height, 32));
    auto copy_glyph = [&](std::size_t from, std::size_t to) {
        const auto* source = bytes.data() + raw->glyphs_at + from * raw->glyph_bytes;
        std::copy_n(source, set.height, set.glyphs[to].begin());
        set.present[to] = true;
    };
    if (raw->table_at == 0) {
        for (std::size_t c = 0; c < 256; ++c) {
            copy_glyph(c, c);
        }
        return set;
    }
    const auto table = unicode_table(bytes, *raw);
    for (std::size_t c = 0; c < 256; ++c) {
        const char32_t wanted = cp437::to_unicode[c];
        // The table is in glyph order, so of several glyphs for one code point the lowest takes
        // the place.
        const auto hit = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == wanted; });
        if (hit != table.end()) {
            copy_glyph(hit->second, c);
        } else if (c < raw->count && (c == 0 || wanted < 0x20)) {
            copy_glyph(c, c);  // NUL and friends have no Unicode entry; take the font's slot
        }
    }
    return set;
}

std::optional<std::vector<std::uint8_t>> read_maybe_gzipped(const std::filesystem::path& path) {
    // gzread passes a file that is not gzipped through unchanged.
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 8192> chunk{};
    for (;;) {
        // gzread gives 0 at the end of the data and a negative number on an error.
        const int n = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (n < 0) {
            gzclose(file);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
        // Checked after each chunk on the unpacked size, so a small file that unpacks to a great
        // deal stops soon after 4 MiB.
        if (bytes.size() > (1u << 22)) {
            gzclose(file);
            return std::nullopt;  // no console font is that large
        }
    }
    gzclose(file);
    return bytes;
}

// A file that cannot be read and one that is no usable font look the same to the caller.
std::optional<GlyphSet> read_console_font(const std::filesystem::path& path) {
    const auto bytes = read_maybe_gzipped(path);
    if (!bytes) {
        return std::nullopt;
    }
    return parse_psf(*bytes);
}

}  // namespace platform::window
