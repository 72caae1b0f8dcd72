#pragma once
// What trkedit and trkedit-window share: the command line answered, the
// emulated PC and host DOS set up around the program's own monitor, one
// session of the editor, and the last words on standard error once the
// monitor has given the terminal back.

#include <memory>
#include <string>

#include "platform/front_end.hpp"

namespace platform::pc { class Pc; }

namespace app {

// The machine and its monitor as one program makes them.
class Monitor {
public:
    virtual ~Monitor() = default;
    virtual platform::pc::Pc& machine() = 0;
    virtual platform::FrontEnd& front_end() = 0;
    // Gives the terminal back, before anything is written to standard error.
    virtual void close() {}
};

struct InteractiveProgram {
    const char* name;       // as the messages name the program
    const char* shown_in;   // where --help says the tracks are edited: "in the terminal"
    const char* quits;      // --help's last line: how the program is left
    // The monitor, or nothing with the reason in `error` when this host
    // cannot give one (not a terminal, no display).
    std::unique_ptr<Monitor> (*open_monitor)(std::string& error);
};

// The program's main(): its exit status.
int run_interactive(int argc, char** argv, const InteractiveProgram& program);

}  // namespace app
