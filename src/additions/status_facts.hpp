#pragma once
// What the status cells show, read back from the page for the guide: which
// failure message stands there, and the number of the game's " ERROR n".
// The editor keeps no other record of either, so the page is the fact.

#include <optional>

#include "display/message_table.hpp"

namespace core {
struct Editor;
}

namespace additions {

// The failure message ("NOT FOUND!", "WRITE ERR!", "CANNOT RUN") in the
// status cells, if one stands there.
std::optional<display::Message> failure_in_status(const core::Editor& e);

// The exit code of " ERROR n" in the status cells, if they show it with a
// number.
std::optional<int> game_exit_code_in_status(const core::Editor& e);

}  // namespace additions
