#include "app/command_line.hpp"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "app/message_line.hpp"
#include "app/option_walk.hpp"
#include "app/track_argument.hpp"

namespace app {
namespace {

// The one option; a track is any other argument.
constexpr Option options[] = {{"-n", ""}};

}  // namespace

std::optional<TrackPath> split_track_path(const std::string& argument) {
    const std::size_t slash = argument.rfind('/');
    if (slash == std::string::npos) {
        return argument.empty() ? std::nullopt : std::optional(TrackPath{"", argument});
    }
    TrackPath track{argument.substr(0, slash), argument.substr(slash + 1)};
    if (track.name.empty()) {
        return std::nullopt;
    }
    if (track.directory.empty()) {
        track.directory = "/";  // "/city.trk"
    }
    return track;
}

CommandLine read_command_line(const std::vector<std::string>& arguments) {
    CommandLine line;
    const OptionWalk walk = walk_options(arguments, options, OptionOrder::mixed);
    std::optional<std::string> track;
    for (const Argument& argument : walk.arguments) {
        if (argument.option != Argument::not_an_option) {
            continue;  // -n
        }
        if (!argument.after_options && argument.text == "-") {
            // Before "--" a word that begins with '-' is an option, "-" too.
            line.fault = "unknown option " + in_quotes(argument.text);
            return line;
        }
        if (track) {
            line.fault = "one track only, not also " + in_quotes(argument.text);
            return line;
        }
        track = argument.text;
    }
    if (!walk.fault.empty()) {
        line.fault = walk.fault;
        return line;
    }
    // As the editor has always read its command line, the first argument
    // decides: "-n" ignores a track after it, a track ignores a "-n" after it.
    line.screen_as_found = !walk.arguments.empty() && walk.arguments.front().option != Argument::not_an_option;
    if (track && !line.screen_as_found) {
        line.track = split_track_path(*track);
        if (!line.track) {
            line.fault = in_quotes(*track) + " names no track";
        }
    }
    return line;
}

std::optional<std::string> enter_track(const TrackPath& track, std::string& error) {
    // Refused before anything changes: the name would reach the name field
    // as bytes it never typed.
    if (!as_cp437(track.name)) {
        error = in_quotes(track.name) + " holds a character the editor's character set (code page 437) lacks";
        return std::nullopt;
    }
    if (!track.directory.empty() && ::chdir(track.directory.c_str()) != 0) {
        error = "cannot enter " + in_quotes(track.directory) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string argument = editor_argument(track.name);
    if (argument == "-n") {
        // A track named -n (after "--") must not reach the editor as its own
        // "-n". DOS names are blind to case, so "-N" is the same track.
        argument = "-N";
    }
    return argument;
}

std::optional<int> take_command_line(int argc, char** argv, const char* program, EditorStart& start) {
    const CommandLine line = read_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.fault.empty()) {
        return refuse_command_line(program, line.fault);
    }
    start = EditorStart{};
    if (line.screen_as_found) {
        start.arguments.emplace_back("-n");
    } else if (line.track) {
        std::string error;
        const auto name = enter_track(*line.track, error);
        if (!name) {
            print_message(program, error);
            return 1;
        }
        start.arguments.push_back(*name);
        start.directory = line.track->directory;
    }
    return std::nullopt;
}

}  // namespace app
