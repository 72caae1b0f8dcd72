#pragma once
// The main table and the shift table: KeyCode to handler, searched in order
// for an exact 16-bit match. The main table also names the keys of the
// additions beside the editor (undo and redo): they have no handler here and
// do what any key without one does, the cursor update.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace core { struct Editor; }

namespace shell {

using Handler = void (*)(core::Editor&);

struct KeyBinding {
    std::uint16_t key_code;
    const char* description;       // the key and what it does, for a reader of the table
    Handler handler;               // none for 0000h and for the additions' keys
    bool cursor_update = true;     // the pass ends with the cursor update
};

extern const std::array<KeyBinding, 18> main_table;
// Consulted only while the mouse is active.
extern const std::array<KeyBinding, 4> shift_table;

const KeyBinding* find_binding(std::span<const KeyBinding> table, std::uint16_t key_code);

// Every KeyCode that is not in the main table: a character on a panel field
// is typed into it.
void typing_branch(core::Editor& e);

}  // namespace shell
