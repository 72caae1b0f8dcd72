#pragma once
// The words of the guide beside the page, made once for every front-end from
// the guide state: what is under the cursor, the picked source, the file and
// whether it is saved, the track list's hint, why the last command failed,
// and the keys.

#include <string>
#include <vector>

#include "platform/guide_state.hpp"

namespace platform {

struct GuideLine {
    std::string cp437;     // character bytes of code page 437, one a column; never a control code
    bool heading = false;  // shown stronger than the rest
    friend bool operator==(const GuideLine&, const GuideLine&) = default;
};

// The guide in lines of at most `width` columns, the facts of the moment
// first and the keys after them, so a short area still shows what changes.
std::vector<GuideLine> guide_lines(const GuideState& state, int width);

// A host's UTF-8 text as character bytes a page can show: shown by the rule
// of every message (message_text.hpp), and what code page 437 lacks is "?".
std::string shown_as_cp437(const std::string& utf8);

}  // namespace platform
