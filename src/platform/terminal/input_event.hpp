#pragma once
// What a terminal's input bytes mean to the emulated PC: a BIOS key code, or
// something done with the mouse over a cell.

#include <cstdint>

namespace platform::terminal {

enum class MouseAction : std::uint8_t { press, release, motion };

// Buttons as terminals number them.
enum class MouseButton : std::uint8_t { left, middle, right, none };

struct MouseEvent {
    MouseAction action;
    MouseButton button;  // none: a release of every button, or a motion with none held
    int column;          // 0-based terminal cell
    int row;
    bool alt = false;    // the report's Meta bit: Alt held
    bool operator==(const MouseEvent&) const = default;
};

struct InputEvent {
    // suspend: Ctrl-Z as a key report (kitty's protocol), where the
    // terminal driver never saw it to stop us.
    enum class Kind : std::uint8_t { key, mouse, suspend };
    Kind kind;
    std::uint16_t key;  // scan code high, character low (kind key)
    MouseEvent mouse;   // (kind mouse)

    static InputEvent of_key(std::uint16_t code) { return {Kind::key, code, {}}; }
    static InputEvent of_mouse(MouseEvent m) { return {Kind::mouse, 0, m}; }
    static InputEvent suspend() { return {Kind::suspend, 0, {}}; }
    bool operator==(const InputEvent&) const = default;
};

}  // namespace platform::terminal
