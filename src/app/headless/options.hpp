#pragma once
// trkedit-headless's command line: its usage, its options and what they
// set, and the editor's own arguments after them. A script that cannot be
// read or an output that would land on what it must not replace refuses the
// command line before anything runs.

#include <optional>
#include <string>
#include <vector>

#include "app/headless/script_text.hpp"
#include "platform/pc/adapter_profile.hpp"

namespace headless {

inline constexpr const char* program_name = "trkedit-headless";

// What --help shows.
extern const char* const usage;

struct Options {
    Options() = default;
    // Stays where main made it: the script may view `keys`.
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    platform::pc::AdapterProfile profile = platform::pc::vga_profile;
    bool mouse = true;
    std::string keys;  // the last --keys
    ScriptText script = ScriptText::of_argument("");
    // Absolute: written at the end, after the track's directory was entered.
    std::optional<std::string> track_out;
    std::optional<std::string> blocks_out;
    std::optional<std::string> guide_out;  // the guide at the end, as a window of 40 columns shows it
    std::vector<std::string> editor_arguments;
};

// A line on standard error; the exit status of a command line not run.
int refuse_run(const std::string& message);

// The exit status, after a line on standard error, when the command line
// is not one to run.
std::optional<int> parse_options(int argc, char** argv, Options& options);

}  // namespace headless
