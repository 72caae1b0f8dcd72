#include "app/command_line.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "app/message_line.hpp"
#include "app/track_argument.hpp"

namespace app {
namespace {

// An argument as the messages show it: in quotes, so that blanks show.
std::string in_quotes(const std::string& argument) {
    std::string text(1, '\'');
    text += argument;
    text += '\'';
    return text;
}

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

CommandLine read_command_line(const std::vector<std::string>& arguments, const char* program) {
    CommandLine line;
    auto refuse = [&](const std::string& what) {
        line.error = program;
        line.error += ": ";
        line.error += what;
        line.error += "; see ";
        line.error += program;
        line.error += " --help";
        return line;
    };
    std::optional<std::string> track;
    bool options_ended = false;  // after "--" every argument is a track: "trkedit -- -x"
    for (const std::string& argument : arguments) {
        if (!options_ended && argument == "--") {
            options_ended = true;
            continue;
        }
        if (!options_ended && argument == "-n") {
            continue;
        }
        if (!options_ended && !argument.empty() && argument.front() == '-') {
            return refuse("unknown option " + in_quotes(argument));
        }
        if (track) {
            return refuse("one track only, not also " + in_quotes(argument));
        }
        track = argument;
    }
    // As the editor has always read its command line, the first argument
    // decides: "-n" ignores a track after it, a track ignores a "-n" after it.
    line.screen_as_found = !arguments.empty() && arguments.front() == "-n";
    if (track && !line.screen_as_found) {
        line.track = split_track_path(*track);
        if (!line.track) {
            return refuse(in_quotes(*track) + " names no track");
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
    return editor_argument(track.name);
}

std::optional<int> take_command_line(int argc, char** argv, const char* program, EditorStart& start) {
    const CommandLine line = read_command_line(std::vector<std::string>(argv + 1, argv + argc), program);
    if (!line.error.empty()) {
        print_line(line.error);
        return 2;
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
