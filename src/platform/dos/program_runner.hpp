#pragma once
// INT 21h AH=4Bh (load and execute) and AH=4Dh (its return code): running
// the game as a host process. The program is looked for in the working
// directory, then in each PATH directory in order, its name compared without
// regard to ASCII case; the first regular file found is the one run, with
// argument 0 the name as given, no other argument and the editor's own
// environment, in the working directory, the terminal handed over to it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/front_end.hpp"

namespace platform::dos {

// Where `program` is, as a path that holds from inside the working directory
// `dir_fd` (where the program is started): "./NAME" for the working
// directory itself, an absolute path for a PATH directory. `search_path` is
// PATH's value (null when unset); its empty elements are skipped. Empty when
// the name holds a '/' or no directory has the program.
std::optional<std::string> find_program(int dir_fd, std::string_view program, const char* search_path);

// Runs the file at `path` (as find_program gives it) with argument 0
// `program` and waits for it. The front-end, if any, gives up the terminal
// for the run. Like the shell: the exit status n gives n, death by signal s
// gives 128 + s, and a file the host will not execute gives -1.
std::int16_t run_found_program(int dir_fd, const std::string& path, const char* program,
                               platform::FrontEnd* front_end);

}  // namespace platform::dos
