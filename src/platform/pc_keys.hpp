#pragma once
// The PC keyboard's BIOS key codes (scan code in the high byte, character in
// the low byte) for a US keyboard: the one table every front-end and the
// scripted runs turn host keys into.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::keys {

inline constexpr std::uint16_t enter = 0x1C0D;
inline constexpr std::uint16_t ctrl_enter = 0x1C0A;  // LF
inline constexpr std::uint16_t ctrl_j = 0x240A;      // LF from the J key
inline constexpr std::uint16_t escape = 0x011B;
inline constexpr std::uint16_t tab = 0x0F09;
inline constexpr std::uint16_t shift_tab = 0x0F00;
inline constexpr std::uint16_t backspace = 0x0E08;
inline constexpr std::uint16_t space = 0x3920;
inline constexpr std::uint16_t up = 0x4800;
inline constexpr std::uint16_t down = 0x5000;
inline constexpr std::uint16_t left = 0x4B00;
inline constexpr std::uint16_t right = 0x4D00;
inline constexpr std::uint16_t home = 0x4700;
inline constexpr std::uint16_t end = 0x4F00;
inline constexpr std::uint16_t page_up = 0x4900;
inline constexpr std::uint16_t page_down = 0x5100;
inline constexpr std::uint16_t insert = 0x5200;
inline constexpr std::uint16_t del = 0x5300;
inline constexpr std::uint16_t ctrl_break = 0x0000;

// The scan code of the key that types ASCII character `c` on a US keyboard
// (shifted or not), 0 when no key types it.
std::uint8_t scan_code_of(std::uint8_t c);

// The BIOS code of a typed character: its key's scan code and the character.
// Control characters are their Ctrl-letter keys (01h Ctrl-A ... 1Ah Ctrl-Z),
// with Enter, Tab, Backspace and Esc as those keys.
std::uint16_t key_for_character(std::uint8_t c);

// F1..F10 (n = 1..10).
constexpr std::uint16_t function_key(int n) { return static_cast<std::uint16_t>((0x3A + n) << 8); }
// Alt with a letter (A..Z) or a digit (0..9): the key's scan code, character 00h.
std::uint16_t alt_key(char letter_or_digit);
// Ctrl with a letter: the letter's scan code, character 01h..1Ah.
std::uint16_t ctrl_key(char letter);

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
