#pragma once
// The main table and the shift table: KeyCode to handler, searched in order
// for an exact 16-bit match. The main table also names the keys of the
// additions beside the editor (undo, redo, the guide): they have no handler here and
// do what any key without one does, the cursor update.

#include <array>
#include <cstdint>
#include <span>

namespace core { struct Editor; }

namespace shell {

using Handler = void (*)(core::Editor&);

struct KeyBinding {
    std::uint16_t key_code;
    const char* description;       // the key and what it does, for a reader of the table
    Handler handler;               // none for 0000h and for the additions' keys
    // Whether the pass still ends with the cursor update: Ins and Del leave
    // the cursor where it is. Read for the shift table only; after a main
    // table key every pass but 0000h's ends with the update.
    bool cursor_update = true;
};

extern const std::array<KeyBinding, 25> main_table;
// Consulted only while the mouse is active.
extern const std::array<KeyBinding, 4> shift_table;

const KeyBinding* find_binding(std::span<const KeyBinding> table, std::uint16_t key_code);

// Every KeyCode that is not in the main table: a character on a panel field
// is typed into it.
void typing_branch(core::Editor& e);

}  // namespace shell
