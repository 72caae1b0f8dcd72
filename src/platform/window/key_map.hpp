#pragma once
// Host keys to the BIOS codes the PC keyboard gives, through the one PC key
// table. Keys that type a character come as SDL text input and go through
// CP437; everything else (Enter, Esc, the cursor block, F1-F10, Ctrl and Alt
// with a letter) comes from the key press itself.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::window {

// The code of a key press, or nothing when the key types text (or the PC
// keyboard has no such key).
std::optional<std::uint16_t> key_press_code(SDL_Keycode key, std::uint16_t modifiers);

// Whether a key press with a code is also a key that types text, so that
// the text input SDL sends after it must be dropped (Alt-A is Alt-A, not "a").
bool press_also_types(SDL_Keycode key);

// The codes of typed UTF-8 text: each character through CP437; ASCII with
// its key's scan code, the rest with scan code 0 as the BIOS gives a
// character typed on the keypad with Alt. Characters CP437 lacks are dropped.
std::vector<std::uint16_t> text_codes(std::string_view utf8);

// The mouse driver's button bit of an SDL button.
std::uint16_t button_bit(std::uint8_t sdl_button);

}  // namespace platform::window
