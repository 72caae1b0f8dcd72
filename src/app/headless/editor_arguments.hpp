#pragma once
// The editor's own command line in a scripted run, given as trkedit gives
// it: the track named first has its directory entered and comes as its
// listed name; "-n" and the like go to the editor as they are, so a script
// can show what the editor itself does with them.

#include <optional>
#include <string>
#include <vector>

namespace headless {

// `editor_arguments` with their track given as trkedit gives it; the exit
// status, after a line on standard error, when the run cannot start.
std::optional<int> give_track_as_trkedit(std::vector<std::string>& editor_arguments);

}  // namespace headless
