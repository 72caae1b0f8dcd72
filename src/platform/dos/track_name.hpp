#pragma once
// The one kind of file the editor lists, gives an alias to and writes: a
// track, a host name whose extension is exactly "trk" in any case.
// "notes.trkz", "y.TRK~" and "x.trk" followed by a newline are not tracks.

#include <string_view>

namespace platform::dos {

// Something, a dot, and "trk" (any case) after the last dot.
bool is_track_name(std::string_view host_name);

}  // namespace platform::dos
