#pragma once
// INT 21h AH=4Eh: the search pattern, expanded the way DOS expands it into
// the 11 characters of a directory entry's name: "*" fills the rest of its
// part with "?", and "?" stands for any character there, blank included.
// So "*.trk" finds every name with the extension TRK, and "*" only names
// without an extension.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/dos/dos_name.hpp"

namespace platform::dos {

struct SearchPattern {
    std::array<std::uint8_t, base_length + ext_length> fields{};
};

// Empty for a pattern holding a drive or a directory: the search looks only
// in the current directory.
std::optional<SearchPattern> parse_search_pattern(std::string_view pattern);

bool matches(const SearchPattern& pattern, const DosName& name);

}  // namespace platform::dos
