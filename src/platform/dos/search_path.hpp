#pragma once
// PATH as a program is looked for along it: its elements in order, split
// at the colons, the empty ones skipped.

#include <string_view>
#include <vector>

namespace platform::dos {

// The directories of `search_path` (PATH's value; null when unset).
std::vector<std::string_view> search_path_directories(const char* search_path);

}  // namespace platform::dos
