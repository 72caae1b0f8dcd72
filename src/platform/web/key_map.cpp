#include "platform/web/key_map.hpp"

#include <array>

#include "platform/cp437.hpp"
#include "platform/pc_keys.hpp"

namespace platform::web {

namespace {

struct PlacedKey {
    std::string_view code;
    std::uint16_t bios;
};

// Keys that type nothing, by their place on the keyboard. The keypad's
// cursor keys come here too when Num Lock is off: the browser then names
// them by what they do (key "ArrowUp" at code "Numpad8").
constexpr std::array<PlacedKey, 14> command_keys = {{
    {"Escape", keys::escape},
    {"Backspace", keys::backspace},
    {"ArrowUp", keys::up},
    {"ArrowDown", keys::down},
    {"ArrowLeft", keys::left},
    {"ArrowRight", keys::right},
    {"Home", keys::home},
    {"End", keys::end},
    {"PageUp", keys::page_up},
    {"PageDown", keys::page_down},
    {"Insert", keys::insert},
    {"Delete", keys::del},
    {"NumpadEnter", keys::enter},
    {"Clear", 0x4C00},  // keypad 5 with Num Lock off
}};

std::optional<std::uint16_t> command_key(std::string_view name) {
    for (const PlacedKey& placed : command_keys) {
        if (placed.code == name) {
            return placed.bios;
        }
    }
    return std::nullopt;
}

std::optional<std::uint16_t> function_key(std::string_view code) {
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') {
        return std::nullopt;
    }
    int n = 0;
    for (const char c : code.substr(1)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 10) {
        return std::nullopt;
    }
    return keys::function(n);
}

// The one character `key` types, when it is a single one CP437 has.
std::optional<std::uint8_t> typed_character(std::string_view key) {
    std::size_t at = 0;
    const std::optional<char32_t> code_point = cp437::next_utf8(key, at);
    if (!code_point || at != key.size() || *code_point < 0x20 || *code_point == 0x7F) {
        return std::nullopt;
    }
    return cp437::from_unicode(*code_point);
}

}  // namespace

char letter_or_digit(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return code[3];
    }
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
        return code[5];
    }
    return 0;
}

std::optional<std::uint16_t> key_press_code(std::string_view code, std::string_view key, Modifiers modifiers) {
    if (code == "Enter") {
        return modifiers.ctrl ? keys::ctrl_enter : keys::enter;
    }
    if (code == "Tab") {
        return modifiers.shift ? keys::shift_tab : keys::tab;
    }
    if (code == "Pause" || code == "Cancel") {
        return modifiers.ctrl ? std::optional<std::uint16_t>(keys::ctrl_break) : std::nullopt;
    }
    if (auto f = function_key(code)) {
        return f;
    }
    if (auto placed = command_key(code)) {
        return placed;
    }
    if (code.substr(0, 6) == "Numpad") {
        // Num Lock off: the key says which cursor key it is.
        if (auto cursor = command_key(key)) {
            return cursor;
        }
    }
    if (const char c = letter_or_digit(code); c != 0) {
        if (modifiers.alt && !modifiers.ctrl) {
            return keys::alt(c);
        }
        if (modifiers.ctrl && !modifiers.alt && c >= 'A' && c <= 'Z') {
            return keys::ctrl(c);
        }
    }
    if (modifiers.ctrl || modifiers.meta) {
        // AltGr arrives as Ctrl and Alt together and types; anything else
        // with Ctrl or Meta is the browser's own.
        if (!(modifiers.ctrl && modifiers.alt)) {
            return std::nullopt;
        }
    }
    if (const auto c = typed_character(key)) {
        if (code.substr(0, 6) == "Numpad" && *c < 0x80) {
            if (const std::uint16_t keypad = keys::keypad_key(static_cast<char>(*c)); keypad != 0) {
                return keypad;
            }
        }
        return *c < 0x80 ? keys::key_for_character(*c) : *c;
    }
    return std::nullopt;
}

}  // namespace platform::web
