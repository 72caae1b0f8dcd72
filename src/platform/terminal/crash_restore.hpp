#pragma once
// Should the editor itself fail (a fault, an abort), the terminal must not be
// left raw and on the alternate screen. While armed, a last handler for the
// fatal signals writes what leaving the terminal writes, puts the saved modes
// back, and lets the failure go on as it would have: a fatal signal that was
// sent rather than caused is sent again, as it happens no second time. One
// that another process sent while the signal hub holds it (see
// stop_signals.hpp) is the hub's: the session ends, the track kept.

#include <string_view>

#include <termios.h>

namespace platform::terminal {

void arm_crash_restore(int input_fd, int output_fd, const struct termios* saved, std::string_view leave_bytes);
void disarm_crash_restore();

}  // namespace platform::terminal
