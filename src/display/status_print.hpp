#pragma once
// The status print: writes a MessageTable entry or a string into the page
// from the print position on, each character with attribute 07h.

#include <cstdint>

#include "display/message_table.hpp"

namespace core { struct Editor; }

namespace display {

void status_print(core::Editor& e, Message message);
// `text` is NUL-terminated; printing stops before a NUL or a dot after the first character.
void status_print(core::Editor& e, const std::uint8_t* text);
// Print position := 2380, then the message: how every status is reported.
void show_status(core::Editor& e, Message message);

}  // namespace display
