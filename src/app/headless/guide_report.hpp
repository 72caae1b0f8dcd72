#pragma once
// The guide beside the page at the end of a run, for trkedit-headless's
// --guide-out: what a test of the guide pins beside the dump, which stays as
// it is. The guide as a window of 40 columns shows it, one line of UTF-8 a
// line, trailing blanks dropped; nothing while F1 has hidden it.

#include <string>

#include "platform/guide_state.hpp"

namespace headless {

inline constexpr int guide_report_columns = 40;

std::string guide_report(const platform::GuideState& state);

}  // namespace headless
