#pragma once
// The one way every program says something on standard error: its name, a
// colon, and the message with whatever it quotes shown as the guide shows
// it (platform/message_text.hpp).

#include <string_view>

namespace app {

void print_message(std::string_view program, std::string_view message);
// The same for a line that already names the program.
void print_line(std::string_view line);

}  // namespace app
