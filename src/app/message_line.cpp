/*
 * Builds each message as one finished line and sends it to standard error in a single write; a
 * refused command line takes the same path.
 */
#include "app/message_line.hpp"

#include <cstdio>
#include <string>

#include "platform/message_text.hpp"

namespace app {

void print_message(std::string_view program, std::string_view message) {
    const std::string shown = platform::shown_in_message(std::string(program) + ": " + std::string(message)) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stderr);
}

int refuse_command_line(std::string_view program, std::string_view fault) {
    print_message(program, std::string(fault) + "; see " + std::string(program) + " --help");
    return usage_error_status;
}

}  // namespace app
