#include "files/run_game.hpp"

#include <cstdio>

#include "display/set_up.hpp"
#include "display/status_print.hpp"
#include "core/editor.hpp"

namespace files {
namespace {

// The number field of " ERROR    ": characters 7..9, "%-3d". A result of
// 1000 or more (a program that stayed resident) cannot fit; it shows as
// "999", the field's largest number, and the entry never grows.
void write_error_number(core::Editor& e, std::int16_t result) {
    const int shown = result > 999 ? 999 : result;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%-3d", shown);
    for (int i = 0; i < 3; ++i) {
        e.messages.error[static_cast<std::size_t>(7 + i)] = static_cast<std::uint8_t>(digits[i]);
    }
}

}  // namespace

void run_game(core::Editor& e) {
    const std::int16_t result = e.dos.run_program(game_program);
    display::Message message = display::Message::cannot_run;
    if (result == 0) {
        message = display::Message::return_ok;
    } else if (result > 0) {
        write_error_number(e, result);
        message = display::Message::error;
    }
    display::show_status(e, message);
    // The count typed before Alt-R reaches the set-up as its variant.
    display::set_up_display(e, 1);
}

}  // namespace files
