#pragma once
// The mouse, through the INT 33h driver: started at the end of every display
// set-up, polled after every key read, its pointer hidden around page writes.

namespace core { struct Editor; }

namespace display {

void start_mouse(core::Editor& e);
void poll_mouse(core::Editor& e);
// Both do nothing while the mouse is not active.
void hide_mouse(core::Editor& e);
void show_mouse(core::Editor& e);

}  // namespace display
