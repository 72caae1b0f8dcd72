#pragma once
// The command line of the editor's programs as a user types it: "-n", or one
// track, which may name a directory. The editor works in one directory, so a
// track elsewhere is opened by changing into its directory first and giving
// the editor the file's own name there (its listed alias where it needs one).

#include <optional>
#include <string>
#include <vector>

namespace app {

// A track as typed, split where the editor needs it.
struct TrackPath {
    std::string directory;  // entered first; empty: the current one
    std::string name;       // the track there, as typed
};

// `argument` split at its last '/'; nothing when no name follows it
// ("tracks/", "").
std::optional<TrackPath> split_track_path(const std::string& argument);

// What trkedit and trkedit-window were asked for, or why not (the program
// exits with usage_error_status).
struct CommandLine {
    bool screen_as_found = false;    // -n
    std::optional<TrackPath> track;  // the track to start with
    std::string fault;               // empty when the command line is good
};

// `arguments` are the command line after the program's name, --help and
// --version already answered.
CommandLine read_command_line(const std::vector<std::string>& arguments);

// The editor's first argument for `track`: its directory entered, the name
// as the editor lists it there. Nothing, with the reason in `error`, when the
// directory cannot be entered (the program exits with 1).
std::optional<std::string> enter_track(const TrackPath& track, std::string& error);

// Where and how the editor starts.
struct EditorStart {
    std::vector<std::string> arguments;  // the editor's command line
    std::string directory;               // entered for the track, as typed; empty: none
};

// The whole command line of an interactive program: read, the track's
// directory entered, the editor's arguments made. The exit status, after a
// line on standard error, when the program must not start.
std::optional<int> take_command_line(int argc, char** argv, const char* program, EditorStart& start);

}  // namespace app
