#pragma once
// What every program of the editor answers before anything starts: --help
// and --version as the first argument.

#include <optional>

namespace app {

// Whether --help ends with where the keys are described: the command that
// shows the manual page from any directory (the page installed beside the
// program in PREFIX/share/man, else the one of the source tree it was built
// from).
enum class Manual { none, keys };

// The exit status when the command line asked for the help or the version.
std::optional<int> answer_help_or_version(int argc, char** argv, const char* program, const char* usage,
                                          Manual manual = Manual::none);

}  // namespace app
