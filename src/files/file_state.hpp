#pragma once

#include <optional>

#include "platform/services.hpp"

namespace files {

// The current file, shared by every file operation (at most one is open), and
// the search record of the track list.
struct FileState {
    std::optional<platform::FileHandle> current;
    platform::SearchRecord search;
};

}  // namespace files
