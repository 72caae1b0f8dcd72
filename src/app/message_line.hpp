#pragma once
// The one way every program says something on standard error: its name, a
// colon, and the message with whatever it quotes shown as the guide shows
// it (platform/message_text.hpp).

#include <string_view>

namespace app {

void print_message(std::string_view program, std::string_view message);

// The exit status of a command line a program does not take.
constexpr int usage_error_status = 2;

// A command line the program does not take, said the same way by every
// program: "trkedit: unknown option '-x'; see trkedit --help". Returns
// usage_error_status.
int refuse_command_line(std::string_view program, std::string_view fault);

}  // namespace app
