#pragma once
// How a host file name appears to DOS: as itself when it fits 8.3 in code
// page 437, otherwise under a short alias ("ALPHAB~1.TRK") built from its
// first usable characters, as a DOS box shows a long name.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_name.hpp"

namespace platform::dos {

// The DOS name of `host_name` when it is one already: valid UTF-8, every
// character in code page 437 and allowed in a DOS name, at most one dot, a
// name part of 1..8 and an extension of 1..3 characters. Anything else
// (blanks, a trailing dot, a name too long) needs an alias.
std::optional<DosName> fitting_dos_name(std::string_view host_name);

// What every alias of one host name starts from: the first six usable
// characters of the name part (everything before the last dot) and the
// whole extension, in upper case. A character is usable when code page 437
// has it and a DOS name may hold it. None when the extension is longer than
// three characters or holds one that is not usable: no alias may change a
// file's extension.
struct AliasStem {
    std::string prefix;
    std::string ext;
    friend bool operator==(const AliasStem&, const AliasStem&) = default;
};
std::optional<AliasStem> alias_stem(std::string_view host_name);

// The alias with numeric tail `tail` (1, 2, ...): the prefix shortened just
// enough for "~" and the digits to fit the 8 name characters.
DosName alias_name(const AliasStem& stem, unsigned tail);

}  // namespace platform::dos
