// trkedit-render: a track as the editor shows it, written as a PNG picture.
// The editor itself loads the track and draws the page, on an emulated VGA
// without a mouse; the picture comes from the same renderer as the window.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>

#include "app/track_argument.hpp"
#include "display/text_page.hpp"
#include "platform/dos/directory.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/unique_fd.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/console_font.hpp"
#include "platform/window/png_writer.hpp"
#include "platform/window/renderer.hpp"
#include "core/editor.hpp"
#include "shell/main_loop.hpp"
#include "track/track_image.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* usage =
    "usage: trkedit-render TRACK [-o FILE.png] [--scale N] [--font FILE] [--track-only]\n"
    "  TRACK         the track, with or without its .trk\n"
    "  -o FILE.png   where to write (default: the track's name with .png, here)\n"
    "  --scale N     each pixel N times across and down (default 1)\n"
    "  --font FILE   glyphs of FILE (16 bytes each) instead of zarvel.evf\n"
    "  --track-only  the 30 by 30 grid alone\n";

struct Options {
    std::string track;
    std::optional<std::string> output;
    int scale = 1;
    std::optional<std::string> font;
    bool track_only = false;
};

int fail(const std::string& message, int status = 1) {
    std::cerr << "trkedit-render: " << message << '\n';
    return status;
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
            options.font = value();
            if (!options.font) {
                return "--font needs a file";
            }
        } else if (arg == "--track-only") {
            options.track_only = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "bad argument: " + std::string(arg);
        } else if (options.track.empty()) {
            options.track = arg;
        } else {
            return "one track only: " + std::string(arg);
        }
    }
    if (options.track.empty()) {
        return "no track given";
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The editor's own word that the load went through: " LOADED " and a tick
// in the status cells.
bool page_says_loaded(const platform::pc::Pc& pc) {
    constexpr std::uint8_t loaded[] = {0x20, 0x4C, 0x4F, 0x41, 0x44, 0x45, 0x44, 0x20, 0xFB};
    const std::uint32_t status = platform::pc::colour_text + display::status_offset;
    for (std::size_t i = 0; i < std::size(loaded); ++i) {
        if (pc.memory().byte(status + 2 * static_cast<std::uint32_t>(i)) != loaded[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << usage;
        return 0;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "trkedit-render " << TRKEDIT_VERSION << '\n';
        return 0;
    }
    Options options;
    if (const auto error = parse(argc, argv, options)) {
        std::cerr << "trkedit-render: " << *error << '\n' << usage;
        return 2;
    }

    const fs::path track = options.track;
    const auto file = app::track_file(track);
    std::error_code ec;
    const auto size = file ? fs::file_size(*file, ec) : 0;
    if (!file || ec || !read_bytes(*file)) {
        return fail("cannot read track " + options.track);
    }
    if (size < track::track_size) {
        return fail("cannot read track " + options.track + ": " + std::to_string(size) + " bytes, a track has " +
                    std::to_string(track::track_size));
    }
    std::optional<std::vector<std::uint8_t>> font_bytes;
    if (options.font) {
        font_bytes = read_bytes(*options.font);
        if (!font_bytes || font_bytes->size() < 16) {
            return fail("cannot read font " + *options.font);
        }
    } else if (track.has_parent_path() && fs::exists("zarvel.evf")) {
        // The editor loads zarvel.evf from the track's directory; the one
        // here is the one asked for.
        font_bytes = read_bytes("zarvel.evf");
    }

    const auto built_in = platform::window::find_console_font();
    platform::pc::Pc pc(platform::pc::vga_profile, false);
    platform::dos::HostDos dos(file->parent_path());
    core::Editor editor(platform::Services{pc, dos});
    std::string name = app::editor_name(*file);
    const char* arguments[] = {name.c_str()};
    shell::start_up(editor, arguments);
    if (!page_says_loaded(pc)) {
        return fail("cannot load track " + options.track);
    }
    if (font_bytes) {
        const std::size_t glyphs = std::min<std::size_t>(font_bytes->size() / 16, 256);
        pc.load_user_font(*font_bytes, static_cast<std::uint16_t>(glyphs), 0, 16, 0);
    }

    const platform::window::GlyphSource source(built_in ? &built_in->set : nullptr);
    platform::window::Image image = platform::window::render(pc, source).image;
    if (options.track_only) {
        const platform::pc::AdapterView view = pc.view();
        const int cell_w = platform::window::cell_width(view);
        image = platform::window::crop(image, 0, 0, track::grid_size * cell_w, track::grid_size * view.scan_lines);
    }
    const fs::path output = options.output ? fs::path(*options.output) : fs::path(name + ".png");
    if (const std::string error = platform::window::write_png(output, image, options.scale); !error.empty()) {
        return fail("cannot write " + output.string() + ": " + error);
    }
    return 0;
}
