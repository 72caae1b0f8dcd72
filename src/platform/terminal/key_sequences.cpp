/*
 * Turns the end of a terminal's escape sequence, or a single byte or code point, into a BIOS key
 * code with the scan code high and the character low. The decoder collects the bytes, then asks
 * csi_key or ss3_key with the final byte, which selects a table or, for reports carrying a
 * character code, key_for_code_point. That function falls back on key_for_byte, which also serves
 * plain input bytes. Nothing here keeps state, and an empty result means no key, so the caller
 * emits nothing or tries another reading.
 */
#include "platform/terminal/key_sequences.hpp"

#include <cctype>

#include "platform/cp437.hpp"
#include "platform/pc_keys.hpp"
#include "platform/terminal/sequence_numbers.hpp"

namespace platform::terminal {
namespace {

// ESC [ n ~ (and rxvt's $ ^ @, the same keys with modifiers).
std::optional<std::uint16_t> tilde_key(int n) {
    switch (n) {
    case 1: case 7: return keys::home;
    case 2: return keys::insert;
    case 3: return keys::del;
    case 4: case 8: return keys::end;
    case 5: return keys::page_up;
    case 6: return keys::page_down;
    default: break;
    }
    // The numbering has a gap at 16, hence two ranges with different offsets: 15 gives F5, 17
    // gives F6 and 21 gives F10, while 16 falls through to no key.
    if (n >= 11 && n <= 15) {
        return keys::function(n - 10);
    }
    if (n >= 17 && n <= 21) {
        return keys::function(n - 11);
    }
    return std::nullopt;  // F11, F12 and beyond: no BIOS key on the PC the editor knew
}

// The final bytes the cursor block and F1..F4 share between CSI and SS3.
std::optional<std::uint16_t> cursor_block_key(std::uint8_t final_byte) {
    switch (final_byte) {
    case 'A': case 'a': return keys::up;
    case 'B': case 'b': return keys::down;
    case 'C': case 'c': return keys::right;
    case 'D': case 'd': return keys::left;
    case 'H': return keys::home;
    case 'F': return keys::end;
    case 'P': return keys::function(1);
    case 'Q': return keys::function(2);
    case 'R': return keys::function(3);
    case 'S': return keys::function(4);
    default: return std::nullopt;
    }
}

// kitty's own code points for the keypad (57399 KP_0 .. 57426 KP_Delete),
// which its protocol reports apart from the main keys.
std::optional<std::uint16_t> kitty_keypad_key(char32_t code) {
    // The ten digits are consecutive, so 57404 is '0' + 5, the keypad's 5.
    if (code >= 57399 && code <= 57408) {
        return keys::keypad_key(static_cast<char>('0' + (code - 57399)));
    }
    switch (code) {
    case 57409: return keys::keypad_key('.');
    case 57410: return keys::keypad_key('/');
    case 57411: return keys::keypad_key('*');
    case 57412: return keys::keypad_key('-');
    case 57413: return keys::keypad_key('+');
    case 57414: return keys::keypad_key('\r');
    case 57415: return keys::key_for_character('=');
    case 57416: return keys::key_for_character(',');
    case 57417: return keys::left;
    case 57418: return keys::right;
    case 57419: return keys::up;
    case 57420: return keys::down;
    case 57421: return keys::page_up;
    case 57422: return keys::page_down;
    case 57423: return keys::home;
    case 57424: return keys::end;
    case 57425: return keys::insert;
    case 57426: return keys::del;
    default: return std::nullopt;
    }
}

}  // namespace

std::uint16_t key_for_byte(std::uint8_t c) {
    if (c == 0x00) {
        return 0x0300;  // Ctrl-@: the 2 key's scan code; 0000h would be Ctrl-Break
    }
    // Adding 40h turns the control code back into its character to find the scan code: 1Ch becomes
    // 5Ch, the backslash. The low byte stays the control code itself.
    if (c >= 0x1C && c <= 0x1F) {
        // Ctrl-\ Ctrl-] Ctrl-^ Ctrl-_ on the keys of \ ] 6 -
        return static_cast<std::uint16_t>((keys::scan_code_of(static_cast<std::uint8_t>(c + 0x40)) << 8) | c);
    }
    if (c == 0x7F) {
        return keys::backspace;
    }
    return keys::key_for_character(c);
}

// Empty for anything but an ASCII letter or digit; after an Esc the decoder then sends the Esc and
// the byte as separate keys. The test against 80h keeps out high bytes that a locale might count
// as letters.
std::optional<std::uint16_t> alt_with(std::uint8_t c) {
    if (std::isalnum(c) != 0 && c < 0x80) {
        return keys::alt(static_cast<char>(c));
    }
    return std::nullopt;
}

std::optional<std::uint16_t> key_for_code_point(char32_t code, int modifiers) {
    // Modifiers arrive as one more than a bit mask: 5 becomes 4, Ctrl alone, and 3 becomes 2, Alt
    // alone. Zero or less counts as nothing held.
    const int held = modifiers > 0 ? modifiers - 1 : 0;
    const bool shift = (held & 1) != 0;
    const bool alt = (held & 2) != 0;
    const bool ctrl = (held & 4) != 0;
    switch (code) {
    case 13: return ctrl ? keys::ctrl_enter : keys::enter;
    case 9: return shift ? keys::shift_tab : keys::tab;
    case 27: return keys::escape;
    case 8: case 127: return keys::backspace;
    default: break;
    }
    if (const auto keypad = kitty_keypad_key(code)) {
        return keypad;
    }
    if (code < 0x80) {
        const auto c = static_cast<std::uint8_t>(code);
        // Must come before the general Ctrl letters, which would otherwise turn it into an
        // ordinary control key.
        if (ctrl && (c == 'c' || c == 'C')) {
            return keys::ctrl_break;  // as Ctrl-C is wherever the terminal driver sees it
        }
        // Ctrl wins over Alt when both are held with a letter. Ctrl with a non-letter falls
        // through and is ignored.
        if (ctrl && std::isalpha(c) != 0) {
            return keys::ctrl(static_cast<char>(c));
        }
        if (alt) {
            return alt_with(c);
        }
        return key_for_byte(c);
    }
    // The character set's byte becomes the whole code, leaving the scan code zero, just as the
    // decoder does for typed UTF-8.
    if (const auto byte = cp437::from_unicode(code)) {
        return *byte;
    }
    return std::nullopt;
}

// Matches the exact text for z or Z with modifiers 5, Ctrl alone. With Shift held too, 122;6 does
// not match and csi_key makes it a plain Ctrl-Z key.
bool is_suspend_report(std::string_view params, std::uint8_t final_byte) {
    return final_byte == 'u' && (params == "122;5" || params == "90;5");
}

std::optional<std::uint16_t> csi_key(std::string_view params, std::uint8_t final_byte) {
    const std::optional<ParameterNumbers> numbers = parameter_numbers(params, largest_key_number);
    if (!numbers) {
        return std::nullopt;  // a number no key report carries: not a key
    }
    const auto& n = numbers->first;
    switch (final_byte) {
    case '~': case '$': case '^': case '@':
        // Here the modifiers precede the code, the reverse of the 'u' form: 27;5;99~ is c with
        // Ctrl, so Ctrl-Break.
        if (n[0] == 27 && numbers->count >= 3) {  // xterm's modifyOtherKeys: 27;modifiers;code
            return key_for_code_point(static_cast<char32_t>(n[2]), n[1]);
        }
        return tilde_key(n[0]);
    case 'u':  // CSI code;modifiers u
        return key_for_code_point(static_cast<char32_t>(n[0]), numbers->count >= 2 ? n[1] : 1);
    case 'Z':
        return keys::shift_tab;
    default:
        // Parameters are not consulted for these keys, so 1;5A is simply the up arrow.
        return cursor_block_key(final_byte);
    }
}

std::optional<std::uint16_t> ss3_key(std::uint8_t final_byte) {
    // Keypad application mode: p..y are the digits 0..9.
    if (final_byte >= 'p' && final_byte <= 'y') {
        return keys::keypad_key(static_cast<char>('0' + (final_byte - 'p')));
    }
    switch (final_byte) {
    case 'n': return keys::keypad_key('.');
    case 'k': return keys::keypad_key('+');
    case 'm': return keys::keypad_key('-');
    case 'j': return keys::keypad_key('*');
    case 'o': return keys::keypad_key('/');
    case 'M': return keys::keypad_key('\r');
    case 'l': return keys::key_for_character(',');
    case 'X': return keys::key_for_character('=');
    default: return cursor_block_key(final_byte);
    }
}

}  // namespace platform::terminal
