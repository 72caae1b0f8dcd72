#pragma once
// The PC keyboard's BIOS key codes (scan code in the high byte, character in
// the low byte) for a US keyboard, named once and all constexpr, so that the
// editor's tables, the additions, the front-ends and the tests write
// `keys::alt('S')` or `keys::function(6)` where a key is meant, never its hex.
// Plain facts of the PC: the editor may include this.

#include <array>
#include <cstdint>

namespace platform::keys {

// INT 16h AH=00h: the keys that type nothing give character 00h.
inline constexpr std::uint16_t enter = 0x1C0D;
inline constexpr std::uint16_t ctrl_enter = 0x1C0A;  // LF
inline constexpr std::uint16_t ctrl_j = 0x240A;      // LF from the J key
inline constexpr std::uint16_t escape = 0x011B;
inline constexpr std::uint16_t tab = 0x0F09;
inline constexpr std::uint16_t shift_tab = 0x0F00;
inline constexpr std::uint16_t backspace = 0x0E08;
inline constexpr std::uint16_t space = 0x3920;
inline constexpr std::uint16_t less_than = 0x333C;  // "<", the key of "," shifted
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
// The BIOS stores Ctrl-Break in the buffer as 0000h.
inline constexpr std::uint16_t ctrl_break = 0x0000;
// The editor's KeyCode for a pass in which nothing was typed.
inline constexpr std::uint16_t nothing_typed = 0x0000;

namespace detail {

// Scan codes of the printable ASCII characters 20h..7Eh, US layout.
inline constexpr std::array<std::uint8_t, 95> printable_scan_codes = {
    // sp    !     "     #     $     %     &     '     (     )     *     +     ,     -     .     /
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    // 0     1     2     3     4     5     6     7     8     9     :     ;     <     =     >     ?
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    // @     A     B     C     D     E     F     G     H     I     J     K     L     M     N     O
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    // P     Q     R     S     T     U     V     W     X     Y     Z     [     \     ]     ^     _
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    // `     a     b     c     d     e     f     g     h     i     j     k     l     m     n     o
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    // p     q     r     s     t     u     v     w     x     y     z     {     |     }     ~
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,
};

constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace detail

// The scan code of the key that types ASCII character `c` on a US keyboard
// (shifted or not), 0 when no key types it.
constexpr std::uint8_t scan_code_of(std::uint8_t c) {
    return c < 0x20 || c > 0x7E ? std::uint8_t{0} : detail::printable_scan_codes[c - 0x20u];
}

// A character key as the editor's key reader leaves it: the character alone,
// its scan code dropped ('\r' 000Dh for Enter, '\n' 000Ah for Ctrl-Enter).
constexpr std::uint16_t character(char c) { return static_cast<std::uint8_t>(c); }

// The character a key types, 00h for the keys that type none.
constexpr std::uint8_t character_of(std::uint16_t code) { return static_cast<std::uint8_t>(code & 0x00FF); }

// F1..F10 (n = 1..10): scan codes 3Bh..44h, character 00h.
constexpr std::uint16_t function(int n) { return static_cast<std::uint16_t>((0x3A + n) << 8); }

// Alt with a letter (either case) or a digit: the key's scan code, character
// 00h; Alt-1 .. Alt-0 have scan codes 78h..81h of their own.
constexpr std::uint16_t alt(char letter_or_digit) {
    if (letter_or_digit >= '0' && letter_or_digit <= '9') {
        const int scan = letter_or_digit == '0' ? 0x81 : 0x78 + (letter_or_digit - '1');
        return static_cast<std::uint16_t>(scan << 8);
    }
    return static_cast<std::uint16_t>(scan_code_of(static_cast<std::uint8_t>(detail::upper(letter_or_digit))) << 8);
}

// Ctrl with a letter (either case): the letter's scan code, character 01h..1Ah.
constexpr std::uint16_t ctrl(char letter) {
    const char up_letter = detail::upper(letter);
    return static_cast<std::uint16_t>((scan_code_of(static_cast<std::uint8_t>(up_letter)) << 8) |
                                      (up_letter - 'A' + 1));
}

static_assert(alt('S') == 0x1F00 && alt('x') == 0x2D00 && alt('1') == 0x7800 && alt('0') == 0x8100);
static_assert(function(1) == 0x3B00 && function(6) == 0x4000 && function(10) == 0x4400);
static_assert(ctrl('C') == 0x2E03 && character('\r') == 0x000D);

}  // namespace platform::keys
