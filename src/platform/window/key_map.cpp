/*
 * Turns SDL key presses, typed text and mouse buttons into the codes the PC side reads.
 * key_press_code handles the keys that stand for themselves and returns nothing for the others,
 * whose characters reach text_codes as SDL text input. press_also_types marks the keys that could
 * arrive by both routes. Nothing is remembered between calls, so the caller has to drop the second
 * arrival itself.
 */
#include "platform/window/key_map.hpp"

#include "platform/cp437.hpp"
#include "platform/pc_keys.hpp"
#include "platform/presentation/mouse_units.hpp"

namespace platform::window {

namespace {

std::optional<std::uint16_t> named_key(SDL_Keycode key, bool shift, bool ctrl) {
    switch (key) {
    case SDLK_RETURN: return ctrl ? keys::ctrl_enter : keys::enter;
    case SDLK_KP_ENTER: return keys::enter;
    case SDLK_ESCAPE: return keys::escape;
    case SDLK_TAB: return shift ? keys::shift_tab : keys::tab;
    case SDLK_BACKSPACE: return keys::backspace;
    case SDLK_UP: return keys::up;
    case SDLK_DOWN: return keys::down;
    case SDLK_LEFT: return keys::left;
    case SDLK_RIGHT: return keys::right;
    case SDLK_HOME: return keys::home;
    case SDLK_END: return keys::end;
    case SDLK_PAGEUP: return keys::page_up;
    case SDLK_PAGEDOWN: return keys::page_down;
    case SDLK_INSERT: return keys::insert;
    case SDLK_DELETE: return keys::del;
    // Pause counts only with Ctrl, as Ctrl-Break; alone it has no code.
    case SDLK_PAUSE: return ctrl ? std::optional<std::uint16_t>(keys::ctrl_break) : std::nullopt;
    default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F10) {
        // SDL numbers F1 to F10 consecutively, so the offset from F1 gives the key's number: F3 is
        // 2 + 1 = 3. F11 and F12 fall through to nothing.
        return keys::function(static_cast<int>(key - SDLK_F1) + 1);
    }
    return std::nullopt;
}

// The keypad with Num Lock off is the cursor block; with it on it types.
std::optional<std::uint16_t> keypad_cursor_key(SDL_Keycode key) {
    switch (key) {
    case SDLK_KP_8: return keys::up;
    case SDLK_KP_2: return keys::down;
    case SDLK_KP_4: return keys::left;
    case SDLK_KP_6: return keys::right;
    case SDLK_KP_7: return keys::home;
    case SDLK_KP_1: return keys::end;
    case SDLK_KP_9: return keys::page_up;
    case SDLK_KP_3: return keys::page_down;
    case SDLK_KP_0: return keys::insert;
    case SDLK_KP_PERIOD: return keys::del;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<std::uint16_t> key_press_code(SDL_Keycode key, std::uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    if (auto code = named_key(key, shift, ctrl)) {
        return code;
    }
    // With Num Lock on the keypad digits get no code here, as they arrive as text.
    if ((modifiers & KMOD_NUM) == 0) {
        if (auto code = keypad_cursor_key(key)) {
            return code;
        }
    }
    const bool letter = key >= SDLK_a && key <= SDLK_z;
    const bool digit = key >= SDLK_0 && key <= SDLK_9;
    // Alt is tested before Ctrl, so Ctrl-Alt-letter gives the Alt code. SDL's keycodes for these
    // keys are their ASCII characters, letters in lower case, which is why the casts to char work.
    if (alt && (letter || digit)) {
        return keys::alt(static_cast<char>(key));
    }
    if (ctrl && letter) {
        return keys::ctrl(static_cast<char>(key));
    }
    return std::nullopt;
}

// Enter, Esc, Tab and Backspace lie below 20h, Delete is 7Fh, and SDL's cursor, function and
// keypad keycodes lie far above, so none of them counts.
bool press_also_types(SDL_Keycode key) { return key >= 0x20 && key < 0x7F; }

std::vector<std::uint16_t> text_codes(std::string_view utf8) {
    std::vector<std::uint16_t> codes;
    std::size_t at = 0;
    while (at < utf8.size()) {
        // next_utf8 has to move `at` on even when it yields nothing: both continues below rely on
        // it to end the loop.
        const std::optional<char32_t> code_point = cp437::next_utf8(utf8, at);
        if (!code_point || *code_point == 0) {
            continue;
        }
        const auto byte = cp437::from_unicode(*code_point);
        if (!byte) {
            continue;
        }
        // A byte from 80h up is widened as it is, leaving the high byte 0: é is 82h in CP437 and
        // becomes 0082h.
        codes.push_back(*byte < 0x80 ? keys::key_for_character(*byte) : *byte);
    }
    return codes;
}

std::uint16_t button_bit(std::uint8_t sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return presentation::left_button;
    case SDL_BUTTON_RIGHT: return presentation::right_button;
    case SDL_BUTTON_MIDDLE: return presentation::middle_button;
    default: return 0;
    }
}

}  // namespace platform::window
