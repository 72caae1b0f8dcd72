#pragma once
// A DOS name settled by looking up its host spellings, without reading the
// directory. A name of ASCII characters without "~" can be held only by
// entries spelled as itself but for the case of its letters: an alias always
// holds "~", and a character beyond ASCII stays beyond it in code page 437.
// directory.hpp gives such a name to the first of those entries in host-name
// order, and that order is the order of the spellings with upper case before
// lower at every letter (the all-upper-case spelling first). So the first
// spelling in that order that the directory holds is the entry the name
// means, and none is held when none is found.
//
// A file system that ignores case finds the first spelling whichever one it
// holds, and cannot say which: when both the upper-case and the lower-case
// spelling lead to one file (that, or two hard links of it), the spellings
// leave the name unsettled, and so does any failure other than a spelling
// that is not there.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/dos/directory.hpp"
#include "platform/dos/dos_name.hpp"

namespace platform::dos {

// How many host spellings `name` has (2 to the number of its letters), or
// none when its spellings do not settle it: a name holding "~" or a
// character beyond ASCII.
std::optional<std::size_t> spelling_count(const DosName& name);

// The `index`th spelling of `name` in host-name order: 0 is the upper-case
// one, spelling_count(name) - 1 the lower-case one.
std::string spelling(const DosName& name, std::size_t index);

// What the spellings settle for `name` in `dir_fd` now: inside, the entry
// holding it, or none when no entry does; nothing at all when they cannot
// settle it (above) or when it has more spellings than `most`.
std::optional<std::optional<DirectoryEntry>> entry_by_spelling(int dir_fd, const DosName& name, std::size_t most);

}  // namespace platform::dos
