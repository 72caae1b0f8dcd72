#pragma once
// The game's child process and its private directory while a run is under
// way, known to the whole process, so that a way out that skips the run's
// own ending (exit() called from inside the wait, as Xlib does when the X
// connection breaks) still ends the game and removes the directory.

#include <sys/types.h>

namespace platform::dos {

// The child started (and whether it leads a process group of its own), or
// 0 once it has been reaped.
void running_game_child(pid_t pid, bool own_group);
// The run's private directory, or null once it is removed.
void running_game_directory(const char* path);

// Ends the running child, if any (SIGTERM, then SIGKILL after the grace),
// and removes the private directory. Nothing when no run is under way.
void end_running_game();

}  // namespace platform::dos
