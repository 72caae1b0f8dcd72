#pragma once
// The guide's words as one text, each line ended by "\n", so that a test
// finds a line whole, or a line's beginning after the "\n" before it.

#include <string>

#include "platform/guide_state.hpp"
#include "platform/guide_text.hpp"

namespace test_support {

// The lines the guide shows of `state` in `width` columns.
inline std::string guide_text(const platform::GuideState& state, int width) {
    std::string text;
    for (const platform::GuideLine& line : platform::guide_lines(state, width)) {
        text += line.cp437 + "\n";
    }
    return text;
}

}  // namespace test_support
