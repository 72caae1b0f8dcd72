#pragma once
// Where a run of the game may keep its private directory. That directory is
// mounted in DOSBox by its path, and DOSBox reads its command line as a
// batch line, so the path must hold nothing DOSBox could take for more than
// a name; and no one but the user may be able to rename it away and put
// their own batch file in its place, nor rename a directory above it and
// put one of their own there. So: $XDG_RUNTIME_DIR when it is the user's
// own 0700 directory; else TMPDIR (or /tmp) when only the user may replace
// what is in it (the user's own, written by no one else) or it is sticky
// and root's or the user's; and in either case only when every directory
// above it is root's or the user's, written by no one else unless sticky;
// else the run is refused, with the reason. The path handed on is the
// resolved one, so no link on the way can be changed under the run.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::dos {

// DOSBox 0.74 aborts on a mounted path of about 236 characters and the
// names within it; the made paths stay well short of that.
inline constexpr std::size_t dosbox_path_limit = 200;

// Whether DOSBox can be handed `path` as it stands: letters, digits, "/",
// "-" and "_" only.
bool plain_path(std::string_view path);

struct RunBase {
    std::optional<std::string> path;  // the directory to make the private one in
    std::string refusal;              // why there is none
};

// The base for a run of user `uid`, from the two variables' values (null
// when unset).
RunBase choose_run_base(const char* xdg_runtime_dir, const char* tmpdir, uid_t uid);

}  // namespace platform::dos
