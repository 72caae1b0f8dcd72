#include "platform/pc_keys.hpp"

#include <array>
#include <cctype>

namespace platform::keys {
namespace {

// Scan codes of the printable ASCII characters 20h..7Eh, US layout.
constexpr std::array<std::uint8_t, 95> printable_scan_codes = {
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

// Alt with a digit gives scan codes 78h..81h (Alt-1 .. Alt-0).
constexpr std::uint8_t alt_digit_scan(char digit) {
    return digit == '0' ? 0x81 : static_cast<std::uint8_t>(0x78 + (digit - '1'));
}

struct NamedKey {
    std::string_view name;
    std::uint16_t code;
};

constexpr NamedKey named_keys[] = {
    {"Enter", enter}, {"LF", ctrl_enter},     {"Esc", escape},     {"Tab", tab},
    {"Shift-Tab", shift_tab}, {"Backspace", backspace}, {"Space", space}, {"Lt", 0x333C},
    {"Up", up},       {"Down", down},         {"Left", left},      {"Right", right},
    {"Home", home},   {"End", end},           {"PgUp", page_up},   {"PgDn", page_down},
    {"Ins", insert},  {"Del", del},           {"Ctrl-Break", ctrl_break},
};

}  // namespace

std::uint8_t scan_code_of(std::uint8_t c) {
    if (c < 0x20 || c > 0x7E) {
        return 0;
    }
    return printable_scan_codes[c - 0x20];
}

std::uint16_t key_for_character(std::uint8_t c) {
    switch (c) {
    case 0x0D: return enter;
    case 0x0A: return ctrl_j;
    case 0x09: return tab;
    case 0x08: return backspace;
    case 0x1B: return escape;
    default: break;
    }
    if (c >= 0x01 && c <= 0x1A) {
        return static_cast<std::uint16_t>((scan_code_of(static_cast<std::uint8_t>('A' + c - 1)) << 8) | c);
    }
    return static_cast<std::uint16_t>((scan_code_of(c) << 8) | c);
}

std::uint16_t alt_key(char key) {
    if (key >= '0' && key <= '9') {
        return static_cast<std::uint16_t>(alt_digit_scan(key) << 8);
    }
    const auto upper = static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(key)));
    return static_cast<std::uint16_t>(scan_code_of(upper) << 8);
}

std::uint16_t ctrl_key(char letter) {
    const auto upper = static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(letter)));
    return static_cast<std::uint16_t>((scan_code_of(upper) << 8) | (upper - 'A' + 1));
}

std::uint16_t keypad_key(char c) {
    // The keypad's keys lie on the cursor block's scan codes.
    constexpr std::array<std::uint8_t, 10> digit_scan_codes = {
        0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49,
    };
    std::uint8_t scan = 0;
    if (c >= '0' && c <= '9') {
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
        if (n >= 1 && n <= 10 && digits[0] != '0') {
            return function_key(n);
        }
        return std::nullopt;
    }
    if (name.size() == 5 && std::isupper(static_cast<unsigned char>(name[4]))) {
        if (name.substr(0, 4) == "Alt-") {
            return alt_key(name[4]);
        }
    }
    if (name.size() == 6 && name.substr(0, 5) == "Ctrl-" && std::isupper(static_cast<unsigned char>(name[5]))) {
        return ctrl_key(name[5]);
    }
    return std::nullopt;
}

}  // namespace platform::keys
