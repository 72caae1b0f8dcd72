#pragma once
// PATH as a program is looked for along it: its elements in order, split
// at the colons, the empty ones skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dos {

// The directories of `search_path` (PATH's value; null when unset).
std::vector<std::string_view> search_path_directories(const char* search_path);

// A PATH directory as an absolute path, a relative one taken from the
// current directory: a child started elsewhere finds it all the same.
// Nothing when the current directory has no name.
std::optional<std::string> absolute_directory(std::string_view dir);

}  // namespace platform::dos
