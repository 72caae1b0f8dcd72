/*
 * Turns characters, keypad characters and key names into 16-bit key codes; those built here hold
 * the scan code in the high byte and the character in the low one. The three lookups keep no
 * state. Unknown input gives 0 from keypad_key and an empty optional from key_named.
 */
#include "platform/pc_keys.hpp"

#include <array>
#include <cctype>

namespace platform::keys {
namespace {

struct NamedKey {
    std::string_view name;
    std::uint16_t code;
};

constexpr NamedKey named_keys[] = {
    {"Enter", enter}, {"LF", ctrl_enter},     {"Esc", escape},     {"Tab", tab},
    {"Shift-Tab", shift_tab}, {"Backspace", backspace}, {"Space", space}, {"Lt", less_than},
    {"Up", up},       {"Down", down},         {"Left", left},      {"Right", right},
    {"Home", home},   {"End", end},           {"PgUp", page_up},   {"PgDn", page_down},
    {"Ins", insert},  {"Del", del},           {"Ctrl-Break", ctrl_break},
};

}  // namespace

std::uint16_t key_for_character(std::uint8_t c) {
    // These come before the range test below, which would otherwise take 0Dh, 09h and 08h for
    // Ctrl-M, Ctrl-I and Ctrl-H.
    switch (c) {
    case 0x0D: return enter;
    case 0x0A: return ctrl_j;
    case 0x09: return tab;
    case 0x08: return backspace;
    case 0x1B: return escape;
    default: break;
    }
    if (c >= 0x01 && c <= 0x1A) {
        // The letter supplies only the scan code: 03h gives 'A' + 3 - 1 = 'C', and 03h stays as
        // the low byte.
        return static_cast<std::uint16_t>((scan_code_of(static_cast<std::uint8_t>('A' + c - 1)) << 8) | c);
    }
    return static_cast<std::uint16_t>((scan_code_of(c) << 8) | c);
}

std::uint16_t keypad_key(char c) {
    // The keypad's keys lie on the cursor block's scan codes.
    constexpr std::array<std::uint8_t, 10> digit_scan_codes = {
        0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49,
    };
    std::uint8_t scan = 0;
    if (c >= '0' && c <= '9') {
        // Indexed by digit: '7' finds 47h, so the result is 4737h.
        scan = digit_scan_codes[static_cast<std::size_t>(c - '0')];
    } else {
        switch (c) {
        case '.': scan = 0x53; break;
        case '+': scan = 0x4E; break;
        case '-': scan = 0x4A; break;
        case '*': scan = 0x37; break;
        case '/': scan = 0x35; break;
        case '\r': return enter;
        default: return 0;
        }
    }
    return static_cast<std::uint16_t>((scan << 8) | static_cast<std::uint8_t>(c));
}

// Tries the table first, by exact and case-sensitive match, then the F, Alt- and Ctrl- patterns.
std::optional<std::uint16_t> key_named(std::string_view name) {
    for (const NamedKey& key : named_keys) {
        if (key.name == name) {
            return key.code;
        }
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const std::string_view digits = name.substr(1);
        int n = 0;
        for (char d : digits) {
            if (d < '0' || d > '9') {
                return std::nullopt;
            }
            n = n * 10 + (d - '0');
        }
        // "F10" gives 1 * 10 + 0 = 10; "F0", "F11" and the zero-padded "F01" are refused.
        if (n >= 1 && n <= 10 && digits[0] != '0') {
            return function(n);
        }
        return std::nullopt;
    }
    // The cast matters because std::isupper is undefined for negative char values; "Alt-x" in
    // lower case is not accepted.
    if (name.size() == 5 && std::isupper(static_cast<unsigned char>(name[4]))) {
        if (name.substr(0, 4) == "Alt-") {
            return alt(name[4]);
        }
    }
    if (name.size() == 6 && name.substr(0, 5) == "Ctrl-" && std::isupper(static_cast<unsigned char>(name[5]))) {
        return ctrl(name[5]);
    }
    return std::nullopt;
}

}  // namespace platform::keys
