#pragma once
// Editing by copying: pick a source cell, place it on grid cells, and type
// into the name and scenery fields.

namespace shell { struct Editor; }

namespace track {

// PickedCell := the cursor cell; RepeatCount := 0.
void pick(shell::Editor& e);
// Copies the picked source onto the cursor's grid cell, draws it, "MODIFIED !".
void place(shell::Editor& e);
// The character of KeyCode typed into the panel field under the cursor.
void type_into_field(shell::Editor& e);

}  // namespace track
