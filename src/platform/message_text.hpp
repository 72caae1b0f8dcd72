#pragma once
// The one rule by which a name the user gave (a file, a directory, the
// reason a run failed) is shown, in the guide and in every program's
// messages: every control code (C0, DEL, C1) and every byte that is not
// well-formed UTF-8 becomes "?". So no name can move the cursor, set the
// terminal's title or clear the screen. The guide then shows as "?" too
// what code page 437 lacks (guide_text.hpp).

#include <string>
#include <string_view>

namespace platform {

// `text` (UTF-8 as the host gives it) with nothing a terminal acts on.
std::string shown_in_message(std::string_view text);

}  // namespace platform
