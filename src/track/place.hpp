#pragma once
// Editing by copying: pick a source cell, place it on grid cells, and type
// into the name and scenery fields.

namespace core { struct Editor; }

namespace track {

// PickedCell := the cursor cell; RepeatCount := 0.
void pick(core::Editor& e);
// Copies the picked source onto the cursor's grid cell, draws it, "MODIFIED !".
void place(core::Editor& e);
// The character of KeyCode typed into the panel field under the cursor.
void type_into_field(core::Editor& e);

}  // namespace track
