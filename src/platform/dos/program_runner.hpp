#pragma once
// INT 21h AH=4Bh (load and execute) and AH=4Dh (its return code): running
// the game. The program is looked for in the working directory, then in each
// PATH directory in order, its name compared without regard to ASCII case;
// the first regular file found is the one run. A program of this host runs
// with argument 0 the name as given, no other argument and the editor's own
// environment, in the working directory, the terminal handed over to it; any
// other is a DOS program and runs under DOSBox (dosbox_run.hpp).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/run_outcome.hpp"
#include "platform/front_end.hpp"

namespace platform::dos {

// Where `program` is, as a path that holds from inside the working directory
// `dir_fd` (where the program is started): "./NAME" for the working
// directory itself, an absolute path for a PATH directory. `search_path` is
// PATH's value (null when unset); its empty elements are skipped. Empty when
// the name holds a '/' or no directory has the program.
std::optional<std::string> find_program(int dir_fd, std::string_view program, const char* search_path);

// Runs the file at `path` (as find_program gives it) and waits for it, with
// the front-end if there is one. A host program gets argument 0 `program`
// and the terminal; like the shell, its exit status n gives n and death by
// signal s gives 128 + s. A DOS program gives its errorlevel. Should the
// editor be told to stop meanwhile, `on_stop` runs at once and the program
// is ended. Whatever kept it from giving a result gives -1 and the reason.
RunOutcome run_found_program(int dir_fd, const std::string& path, const char* program,
                             platform::FrontEnd* front_end, const std::function<void()>& on_stop);

}  // namespace platform::dos
