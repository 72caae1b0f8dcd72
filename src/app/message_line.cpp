#include "app/message_line.hpp"

#include <cstdio>
#include <string>

#include "platform/message_text.hpp"

namespace app {

void print_line(std::string_view line) {
    const std::string shown = platform::shown_in_message(line) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stderr);
}

void print_message(std::string_view program, std::string_view message) {
    print_line(std::string(program) + ": " + std::string(message));
}

}  // namespace app
