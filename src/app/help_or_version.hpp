#pragma once
// What every program of the editor answers before anything starts: --help
// and --version as the first argument.

#include <optional>
#include <string>

namespace app {

// Whether the help ends by saying where the keys are described.
enum class Manual { none, keys };

// The exit status when the command line asked for the help or the version.
std::optional<int> answer_help_or_version(int argc, char** argv, const char* program, const char* usage,
                                          Manual manual = Manual::none);

// The command that shows the manual page of the keys from any directory:
// `man` with the page installed beside this program (PREFIX/share/man), else
// the page of the source tree it was built from, else `man trkedit`.
std::string manual_command();

}  // namespace app
