#pragma once
// A child program of the editor, from its start to its end: started with the
// descriptors and process group it needs, waited for with the front-end (or
// alone when there is none), and, when the editor is told to stop meanwhile,
// asked to end with SIGTERM and ended with SIGKILL after a short grace.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/front_end.hpp"

namespace platform::dos {

// How long a program asked to end with SIGTERM has before SIGKILL.
inline constexpr std::chrono::milliseconds end_grace{1000};

struct ChildLaunch {
    std::string path;               // as execve takes it, from inside cwd_fd
    std::vector<std::string> argv;  // argument 0 first
    std::vector<std::string> env;   // empty: the editor's own environment
    int cwd_fd = -1;                // where the child starts
    bool own_process_group = false; // out of reach of the terminal's keys
    int input_fd = -1;              // standard input; -1: the editor's own
    int output_fd = -1;             // standard output and error; -1: the editor's own
    bool ends_with_editor = false;  // killed should the editor die without ending it
};

struct ChildEnd {
    int exec_error = 0;           // the child could not be started: this errno
    bool stop_requested = false;  // the editor was told to stop; the child was ended
    int status = 0;               // waitpid's status otherwise
};

// Starts the child and waits for it to end. `screen` says how it meets the
// user: with `terminal` the front-end has handed the terminal over (suspend)
// and a game stopped by Ctrl-Z stops the editor too, as a shell's job;
// `on_stop`, when the editor is told to stop, runs before the child is asked
// to end, so nothing that must be kept waits on a child that takes its time.
ChildEnd run_child(const ChildLaunch& launch, platform::FrontEnd* front_end, platform::ProgramScreen screen,
                   const std::function<void()>& on_stop);

}  // namespace platform::dos
