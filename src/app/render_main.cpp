// trkedit-render: a track as the editor shows it, written as a PNG picture.

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/help_or_version.hpp"
#include "app/message_line.hpp"
#include "app/picture_output.hpp"
#include "app/track_picture.hpp"
#include "platform/message_text.hpp"
#include "platform/window/console_font.hpp"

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

struct Options {
    app::PictureRequest picture;
    std::optional<std::string> output;
    int scale = 1;
};

int fail(const std::string& message) {
    app::print_message("trkedit-render", message);
    return 1;
}

std::optional<std::string> parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "-o") {
            options.output = value();
            if (!options.output) {
                return "-o needs a file";
            }
        } else if (arg == "--scale") {
            const auto text = value();
            int n = 0;
            if (!text || std::from_chars(text->data(), text->data() + text->size(), n).ec != std::errc{} || n < 1 ||
                n > 16) {
                return "--scale needs a number from 1 to 16";
            }
            options.scale = n;
        } else if (arg == "--font") {
            options.picture.font = value();
            if (!options.picture.font) {
                return "--font needs a file";
            }
        } else if (arg == "--track-only") {
            options.picture.track_only = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option '" + std::string(arg) + "'";
        } else if (options.picture.track.empty()) {
            options.picture.track = arg;
        } else {
            return "one track only, not also '" + std::string(arg) + "'";
        }
    }
    if (options.picture.track.empty()) {
        return "no track given";
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = app::answer_help_or_version(argc, argv, "trkedit-render", usage)) {
        return *status;
    }
    Options options;
    if (const auto error = parse(argc, argv, options)) {
        app::print_message("trkedit-render", *error + "; see trkedit-render --help");
        return 2;
    }
    const auto built_in = platform::window::find_console_font();
    const app::Picture picture = app::make_track_picture(options.picture, built_in ? &built_in->set : nullptr);
    if (!picture.error.empty()) {
        return fail(picture.error);
    }
    const fs::path output = options.output ? fs::path(*options.output) : app::default_picture_name(options.picture.track);
    if (const std::string refusal = app::picture_refusal(output); !refusal.empty()) {
        return fail("will not write " + output.string() + ": " + refusal);
    }
    if (const std::string error = app::write_picture(output, picture.image, options.scale); !error.empty()) {
        return fail("cannot write " + output.string() + ": " + error);
    }
    // Where the picture went, for the user and for a script that takes it up.
    std::cout << platform::shown_in_message(output.string()) << '\n';
    return 0;
}
