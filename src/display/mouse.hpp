#pragma once
// The mouse, through the INT 33h driver: started at the end of every display
// set-up, polled after every key read, its pointer hidden around page writes.

namespace shell { struct Editor; }

namespace display {

void start_mouse(shell::Editor& e);
void poll_mouse(shell::Editor& e);
// Both do nothing while the mouse is not active.
void hide_mouse(shell::Editor& e);
void show_mouse(shell::Editor& e);

}  // namespace display
