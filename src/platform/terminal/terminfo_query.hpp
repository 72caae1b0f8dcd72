#pragma once
// Reads the few terminfo facts the capability decision uses.

#include "platform/terminal/capabilities.hpp"

namespace platform::terminal {

// The entry for `term`; found is false when there is none.
TerminfoFacts terminfo_facts(const char* term);

}  // namespace platform::terminal
