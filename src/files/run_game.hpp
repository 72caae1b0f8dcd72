#pragma once

namespace core { struct Editor; }

namespace files {

inline constexpr char game_program[] = "zv.com";

// Runs the game, reports how it ended, sets the display up again.
void run_game(core::Editor& e);

}  // namespace files
