#pragma once
// A host error as the user reads it beside the editor's own ten-character
// messages: "disk full", not ENOSPC; "link leads outside the directory", not
// EXDEV.

#include <string_view>

#include "platform/dos/host_result.hpp"

namespace platform::dos {

// A few plain words for `error`: the rule that refused the call, else the
// errno; the host's own text for an errno without words of ours.
std::string_view plain_words(const HostError& error);

}  // namespace platform::dos
