#pragma once
// A host error as the user reads it beside the editor's own ten-character
// messages: "disk full", not ENOSPC.

#include <string_view>

namespace platform::dos {

// A few plain words for the errno `error`; the host's own text for one
// without words of ours.
std::string_view plain_words(int error);

}  // namespace platform::dos
