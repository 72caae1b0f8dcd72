#pragma once
// A DOS game run under DOSBox (Debian's `dosbox`, found along PATH). The
// game's directory is mounted as drive C:, through a link of the run's own,
// and is the current directory, and
// the game is started by its own DOS name. Everything else the run needs (the
// batch file that starts it and carries its errorlevel back, DOSBox's own
// console output) lives in a private directory mounted as drive Y:, so
// nothing is written into the user's directory. The user's DOSBox
// configuration is read as DOSBox always reads it; the command line only adds
// the mounts, the start and the exit.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/run_outcome.hpp"
#include "platform/front_end.hpp"

namespace platform::dos {

// The batch file: first whether the game is on C: at all (a directory
// DOSBox could not mount leaves C: empty), writing NOGAME to Y:\ERRLEVEL.TXT
// when not; else the game, then its errorlevel written there as a number
// (DOS can only test "at least n", so from 255 down), then EXIT, since a
// batch started by DOSBox's -c never returns to its commands.
std::string errorlevel_batch(std::string_view dos_program);

// The errorlevel the batch wrote: its leading decimal number, 0 to 255.
std::optional<int> parse_errorlevel(std::string_view text);
// Whether the batch wrote that C: holds no game.
bool batch_found_no_game(std::string_view text);

// DOSBox's arguments after its name: the mounts (any earlier mount of C: or
// Y: by the user's own configuration is let go first), the drive, the batch.
// Only paths the run made itself: C: is the link GAME in the private
// directory `private_dir` (a plain path, run_base.hpp), Y: that directory.
std::vector<std::string> dosbox_arguments(const std::string& private_dir);

// Why DOSBox gave nothing back, from its console output: a window it could
// not open says so there.
bool dosbox_found_no_display(std::string_view log);

// Runs the DOS program `file_name` of the directory `game_dir` (absolute).
RunOutcome run_under_dosbox(const std::string& game_dir, const std::string& file_name, platform::FrontEnd* front_end,
                            const std::function<void()>& on_stop);

}  // namespace platform::dos
