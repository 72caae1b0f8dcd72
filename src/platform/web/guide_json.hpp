#pragma once
// The guide beside the page as the page's script takes it: the same lines
// every front-end shows (guide_text.hpp), as UTF-8 text in JSON, with the
// facts the page's own buttons need (the track's file, whether it is saved).

#include <string>

#include "platform/guide_state.hpp"

namespace platform::web {

// {"shown":true,"file":"CITY.TRK","fileExists":true,"unsaved":false,
//  "lines":[{"text":"...","heading":true},...]}, lines `columns` wide at most.
std::string guide_json(const GuideState& state, int columns);

// `text` as a JSON string, quotes included; control codes escaped.
std::string json_string(const std::string& utf8);

}  // namespace platform::web
