// trkedit-render: a track as the editor shows it, written as a PNG picture.

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/help_or_version.hpp"
#include "app/message_line.hpp"
#include "app/option_walk.hpp"
#include "app/picture_output.hpp"
#include "app/track_picture.hpp"
#include "platform/message_text.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* usage =
    "usage: trkedit-render TRACK [-o FILE.png] [--scale N] [--font FILE] [--track-only]\n"
    "       trkedit-render --help | --version\n"
    "  TRACK         the track: a name or a path, with or without its .trk\n"
    "  -o FILE.png   where to write, a new file or a PNG picture to replace\n"
    "                (default: the track's name as given, with .png, here)\n"
    "  --scale N     each pixel N times across and down (default 1)\n"
    "  --font FILE   glyphs of FILE (16 bytes each) instead of zarvel.evf\n"
    "  --track-only  the 30 by 30 grid alone\n"
    "  --help        show this help\n"
    "  --version     show the version\n";

// What parse fills in. An `output` left unset means the default name, which main takes from the
// track.
struct Options {
    app::PictureRequest picture;
    std::optional<std::string> output;
    int scale = 1;
};

// Status 1 is for work that failed; a bad command line ends with usage_error_status instead.
int fail(const std::string& message) {
    app::print_message("trkedit-render", message);
    return 1;
}

// The options, as --help gives them.
constexpr app::Option option_table[] = {
    {"-o", "a file"},
    {"--scale", "a number from 1 to 16"},
    {"--font", "a file"},
    {"--track-only", ""},
};
// These are places in option_table, which is how the walk reports an option. Reordering the table
// means changing them too.
constexpr int output_option = 0;
constexpr int scale_option = 1;
constexpr int font_option = 2;
constexpr int track_only_option = 3;

// What is wrong with the command line, or nothing when it is good.
std::optional<std::string> parse(int argc, char** argv, Options& options) {
    const app::OptionWalk walk =
        app::walk_options(std::vector<std::string>(argv + 1, argv + argc), option_table, app::OptionOrder::mixed);
    // What came before a fault is handled first, so "--scale 0 -x" complains about the scale and
    // not about -x.
    for (const app::Argument& argument : walk.arguments) {
        const std::string& text = argument.text;
        switch (argument.option) {
        case output_option:
            // A repeated -o replaces the earlier one: the last counts.
            options.output = text;
            break;
        case scale_option: {
            int n = 0;
            // Text with no number at its start and a number too large for an int both show in
            // `ec`; the range check then turns away 0, 17 and negative numbers.
            if (std::from_chars(text.data(), text.data() + text.size(), n).ec != std::errc{} || n < 1 || n > 16) {
                return app::needs_value(option_table[scale_option]);
            }
            options.scale = n;
            break;
        }
        case font_option:
            options.picture.font = text;
            break;
        case track_only_option:
            options.picture.track_only = true;
            break;
        // Arguments that are no option carry -1 and land here, those after "--" included, so "--
        // -x.trk" names a track that begins with a dash.
        default:
            if (!options.picture.track.empty()) {
                return "one track only, not also " + app::in_quotes(text);
            }
            options.picture.track = text;
        }
    }
    if (!walk.fault.empty()) {
        return walk.fault;
    }
    // An empty argument leaves the track empty and is answered the same way as none at all.
    if (options.picture.track.empty()) {
        return "no track given";
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before parse: --help and --version are not in option_table, so the walk would
    // call them unknown options.
    if (const auto status = app::answer_help_or_version(argc, argv, "trkedit-render", usage)) {
        return *status;
    }
    Options options;
    if (const auto fault = parse(argc, argv, options)) {
        return app::refuse_command_line("trkedit-render", *fault);
    }
    // Made before the output name is looked at, so a track that cannot be read is reported ahead
    // of an unfit name.
    const app::Picture picture = app::make_track_picture(options.picture);
    if (!picture.error.empty()) {
        return fail(picture.error);
    }
    // The default name goes through the same refusal as one given with -o, so an existing file
    // that is not a PNG is kept in either case.
    const fs::path output = options.output ? fs::path(*options.output) : app::default_picture_name(options.picture.track);
    if (const std::string refusal = app::picture_refusal(output); !refusal.empty()) {
        return fail("will not write " + output.string() + ": " + refusal);
    }
    // The scale matters only here; the image itself has one pixel for each of the screen's.
    if (const std::string error = app::write_picture(output, picture.image, options.scale); !error.empty()) {
        return fail("cannot write " + output.string() + ": " + error);
    }
    // Where the picture went, for the user and for a script that takes it up.
    std::cout << platform::shown_in_message(output.string()) << '\n';
    return 0;
}
