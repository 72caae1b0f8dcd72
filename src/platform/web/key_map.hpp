#pragma once
// A browser's key press to the BIOS code the PC keyboard gives, through the
// one PC key table. The key's place on the keyboard (KeyboardEvent.code)
// decides the commands (Alt and Ctrl with a letter or digit, the cursor
// block, the function keys), so a keyboard layout does not move them; a key
// that types a character gives that character (KeyboardEvent.key) through
// CP437, as the window's text input does.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::web {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// The code of a key press, or nothing when the PC keyboard has no such key
// (a lone Shift, a character CP437 lacks, a key the browser names only).
std::optional<std::uint16_t> key_press_code(std::string_view code, std::string_view key, Modifiers modifiers);

// The letter or digit of a key's place ("KeyS" is 'S', "Digit4" is '4'), 0
// for every other key.
char letter_or_digit(std::string_view code);

}  // namespace platform::web
