#pragma once
// What the guide says where the editor surprises a newcomer: a count waiting
// for its key, the scenery letters on the scenery field, no step after a
// click, the game's exit code. Plain sentences from the guide state, for guide_text.

#include <string>
#include <vector>

#include "platform/guide_state.hpp"

namespace platform {

// The hints that apply now, most pressing first; none most of the time.
std::vector<std::string> guide_hints(const GuideState& state);

}  // namespace platform
