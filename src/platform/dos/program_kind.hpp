#pragma once
// What kind of program a found "zv.com" is, from its first bytes: a program
// of this host (an ELF executable or a "#!" script), which the host runs
// itself, or anything else, which is taken for a DOS program (an "MZ"
// executable, or a .COM image, which has no header at all) and runs under
// DOSBox.

#include <string>

namespace platform::dos {

enum class ProgramKind {
    host,                 // ELF or "#!", with its execute permission
    host_not_executable,  // ELF or "#!", without it: the host would refuse it
    dos,                  // everything else
    unreadable,           // the file could not be opened or read
};

// The kind of the file at `path`, which holds from inside `dir_fd`.
ProgramKind program_kind(int dir_fd, const std::string& path);

}  // namespace platform::dos
