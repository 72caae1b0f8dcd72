#pragma once
// Start-up and the main loop, one pass at a time. The loop around the passes
// (until Alt-X or the machine is switched off) is the session's beside the
// editor, which takes its undo steps and the guide's facts between passes.

#include <optional>
#include <span>

namespace core { struct Editor; }

namespace shell {

// `arguments` are the command line after the program name; only the first
// counts: "-n", or a track name. What the load of that track gave (true:
// the track came whole); nothing when no track was named.
std::optional<bool> start_up(core::Editor& e, std::span<const char* const> arguments);

// One pass: a repeat or a key read and mouse poll, the handler, the shift
// table while the mouse is active, the cursor update; Alt-X ends.
void run_pass(core::Editor& e);

}  // namespace shell
