/*
 * Makes the picture by starting the editor on an emulated PC and rendering that PC's screen. The
 * track is found and probed and the font read first, so their failures are reported before any
 * machine is made. After that the order counts: the editor starts up, the font goes over its
 * glyphs, and only then is the screen rendered, and cropped if just the grid is wanted.
 */
#include "app/track_picture.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/regular_file.hpp"
#include "app/track_argument.hpp"
#include "core/editor.hpp"
#include "display/display_state.hpp"
#include "display/font_file.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/glyph_source.hpp"
#include "platform/window/png_writer.hpp"
#include "platform/window/renderer.hpp"
#include "shell/main_loop.hpp"
#include "track/track_image.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// The glyphs to load over the editor's own, read as the editor reads its
// font file; `error` set when a font that is there cannot be used.
std::optional<std::vector<std::uint8_t>> font_to_load(const PictureRequest& request, std::string& error) {
    if (request.font) {
        const RegularFile font = read_regular_file(*request.font, display::font_buffer_size);
        // The bytes are returned even after an error, so the caller has to look at `error` before
        // it uses them.
        if (!font.error.empty()) {
            error = "cannot read font " + *request.font + ": " + font.error;
        } else if (font.bytes.size() < display::glyph_bytes) {
            error = "cannot read font " + *request.font + ": " + std::to_string(font.size) + " bytes, a glyph has " +
                    std::to_string(display::glyph_bytes);
        }
        return font.bytes;
    }
    // The editor loads its font file from the track's directory; for a
    // track elsewhere the one here is the one asked for.
    std::error_code ec;
    // symlink_status does not follow a link, so a font file that is a dangling link counts as
    // there and is reported as unreadable instead of being passed over.
    if (!fs::path(request.track).has_parent_path() ||
        !fs::exists(fs::symlink_status(display::font_file_name, ec))) {
        return std::nullopt;
    }
    // Unlike a font asked for by name, one shorter than a glyph is no error here; it comes to a
    // count of 0 glyphs.
    const RegularFile font = read_regular_file(display::font_file_name, display::font_buffer_size);
    if (!font.error.empty()) {
        error = std::string("cannot read font ") + display::font_file_name + ": " + font.error;
    }
    return font.bytes;
}

}  // namespace

Picture make_track_picture(const PictureRequest& request) {
    Picture picture;
    const auto file = track_file(request.track);
    if (!file) {
        picture.error = "cannot read track " + request.track;
        return picture;
    }
    // The editor reads no more than a track; this only asks whether it can.
    const RegularFile probe = read_regular_file(*file, track::track_size);
    if (!probe.error.empty()) {
        picture.error = "cannot read track " + request.track + ": " + probe.error;
        return picture;
    }
    // The size is the whole file's, so a file longer than a track passes and only a shorter one is
    // turned away.
    if (probe.size < track::track_size) {
        picture.error = "cannot read track " + request.track + ": " + std::to_string(probe.size) +
                        " bytes, a track has " + std::to_string(track::track_size);
        return picture;
    }
    const auto font = font_to_load(request, picture.error);
    if (!picture.error.empty()) {
        return picture;
    }

    platform::pc::Pc pc(platform::pc::vga_profile, false);
    // track_file puts "." before a bare name, so the parent path is not empty even for a track in
    // the current directory.
    platform::dos::HostDos dos(file->parent_path());
    core::Editor editor(platform::Services{pc, dos});
    picture.name = editor_name(*file);
    // Points into picture.name, which must not change until start_up has returned.
    const char* arguments[] = {picture.name.c_str()};
    if (shell::start_up(editor, arguments) != true) {
        picture.error = "cannot load track " + request.track;
        return picture;
    }
    if (font) {
        // The division drops an incomplete last glyph: at 16 bytes each, 100 bytes give 6 glyphs.
        // Anything past 256 is left out.
        const std::size_t glyphs = std::min<std::size_t>(font->size() / display::glyph_bytes, 256);
        pc.load_user_font(*font, static_cast<std::uint16_t>(glyphs), 0,
                          static_cast<std::uint8_t>(display::glyph_bytes), 0);
    }

    const platform::window::GlyphSource source{};
    // Cursor and pointer are switched off, so neither shows in the picture.
    picture.image = platform::window::render(pc, source, true, {.cursor = false, .pointer = false, .block = std::nullopt}).image;
    if (request.track_only) {
        const platform::pc::AdapterView view = pc.view();
        const int cell_w = platform::window::cell_width(view);
        // The grid starts at the top left corner with one character cell to a square: 30 squares
        // of a cell 9 wide and 16 high would make 270 by 480 pixels. The cell's size comes from
        // the machine's view and is not fixed here.
        picture.image = platform::window::crop(picture.image, 0, 0, track::grid_size * cell_w,
                                               track::grid_size * view.scan_lines);
    }
    return picture;
}

}  // namespace app
