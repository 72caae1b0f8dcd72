#pragma once
// Host keys as the PC keyboard's BIOS codes (key_codes.hpp names them): typed
// characters, the keypad and the names of keys, which every front-end and the
// scripted runs turn host input into.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/key_codes.hpp"

namespace platform::keys {

// The BIOS code of a typed character: its key's scan code and the character.
// Control characters are their Ctrl-letter keys (01h Ctrl-A ... 1Ah Ctrl-Z),
// with Enter, Tab, Backspace and Esc as those keys.
std::uint16_t key_for_character(std::uint8_t c);

// A key of the numeric keypad with Num Lock on: '0'..'9', '.', '+', '-', '*',
// '/' and Enter ('\r'), each with the keypad key's own scan code as the BIOS
// gives it (keypad 7 is 4737, keypad Enter 1C0D); 0 for any other character.
std::uint16_t keypad_key(char c);

// A key by the name scripts and documentation use: "Enter", "LF", "Esc",
// "Tab", "Shift-Tab", "Backspace", "Space", "Lt", "Up", "Down", "Left",
// "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1".."F10",
// "Ctrl-Break", "Alt-A".."Alt-Z", "Ctrl-A".."Ctrl-Z".
std::optional<std::uint16_t> key_named(std::string_view name);

}  // namespace platform::keys
