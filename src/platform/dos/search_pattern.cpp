/*
 * Lays a search pattern and a directory entry's name out by the same routine, in the same
 * upper-case, blank-padded fields, so that matching is one pass over them, byte by byte.
 */
#include "platform/dos/search_pattern.hpp"

namespace platform::dos {
namespace {

// Lays one part of the pattern into its fields; characters past the part's
// length are dropped, as DOS drops them.
void expand(std::string_view part, std::uint8_t* fields, std::size_t length) {
    std::size_t i = 0;
    for (const char c : part) {
        if (i == length) {
            break;
        }
        if (c == '*') {
            while (i < length) {
                fields[i++] = '?';
            }
            break;
        }
        fields[i++] = upper_ascii(static_cast<std::uint8_t>(c));
    }
    while (i < length) {
        // Blanks make a short part comparable at full length: "AB" finds only AB, while "AB?"
        // finds both AB and ABC.
        fields[i++] = ' ';
    }
}

}  // namespace

std::optional<SearchPattern> parse_search_pattern(std::string_view pattern) {
    if (pattern.find_first_of("/\\:") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto dot = pattern.find('.');
    const auto ext = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    SearchPattern out;
    // Without a dot, substr(0, npos) takes the whole pattern as the name part.
    expand(pattern.substr(0, dot), out.fields.data(), base_length);
    expand(ext, out.fields.data() + base_length, ext_length);
    return out;
}

bool matches(const SearchPattern& pattern, const DosName& name) {
    SearchPattern entry;
    expand(name.base, entry.fields.data(), base_length);
    expand(name.ext, entry.fields.data() + base_length, ext_length);
    for (std::size_t i = 0; i < entry.fields.size(); ++i) {
        if (pattern.fields[i] != '?' && pattern.fields[i] != entry.fields[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::dos
