/*
 * Maps Unicode code points back to code page 437 bytes, and converts code points to and from
 * UTF-8. The byte lookup searches a sorted inverse of to_unicode; the UTF-8 functions do not use
 * it and keep no state, so the position passed to next_utf8 is what carries a caller through a
 * string.
 */
#include "platform/cp437.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace platform::cp437 {
namespace {

// The table inverted and sorted by code point, built once.
struct Inverse {
    std::array<std::pair<char32_t, std::uint8_t>, 256> entries{};
    Inverse() {
        for (unsigned b = 0; b < 256; ++b) {
            entries[b] = {to_unicode[b], static_cast<std::uint8_t>(b)};
        }
        std::sort(entries.begin(), entries.end());
    }
};

}  // namespace

std::optional<std::uint8_t> from_unicode(char32_t code_point) {
    static const Inverse inverse;
    // Pairs compare by code point, then byte; with byte 0 the search cannot skip past an entry for
    // this code point.
    const auto it = std::lower_bound(inverse.entries.begin(), inverse.entries.end(),
                                     std::pair<char32_t, std::uint8_t>{code_point, 0});
    if (it == inverse.entries.end() || it->first != code_point) {
        return std::nullopt;
    }
    return it->second;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // For example, 2592h becomes E2h 96h 92h.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// `at` must be below text.size(), as the lead byte is read unchecked. On failure `at` stands just
// past that byte, so a caller's loop still advances.
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    // Lead byte: how many continuation bytes follow, its payload bits, and
    // the least code point that needs this many (shorter forms are refused).
    std::size_t more = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    // The mask keeps the lead's payload: 1Fh, 0Fh or 07h for one, two or three continuation bytes.
    char32_t cp = lead & (0x3Fu >> more);
    std::size_t i = at;
    for (std::size_t k = 0; k < more; ++k, ++i) {
        if (i >= text.size() || (static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (static_cast<std::uint8_t>(text[i]) & 0x3F);
    }
    // C0h 80h, for example, decodes to 0, below 80h, and is refused.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    at = i;
    return cp;
}

}  // namespace platform::cp437
