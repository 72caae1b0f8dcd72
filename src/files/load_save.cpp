#include "files/load_save.hpp"

#include "display/mouse.hpp"
#include "display/status_print.hpp"
#include "files/track_opening.hpp"
#include "core/editor.hpp"
#include "track/draw.hpp"

namespace files {
namespace {

// Closes the current file; 0 when the close succeeded.
int close_current(core::Editor& e) {
    const int closed = e.dos.close_file(*e.files.current);
    e.files.current.reset();
    return closed;
}

}  // namespace

bool load(core::Editor& e) {
    display::Message pending = display::Message::not_found;
    if (open_track(e, OpenMode::read)) {
        // The file is read aside and taken only when it came whole: a short
        // file must not leave a mix of two tracks in the only copy. A disk
        // error during the read, which the guard answered with "ignore", may
        // still give the full count over bytes that never came from the
        // disk; the cleared disk-ok bit tells, and the track stays.
        track::TrackImage incoming;
        const std::size_t bytes = e.dos.read_file(*e.files.current, incoming.bytes, 1);
        if (bytes == track::track_size && (e.flags & core::editor_flags::disk_ok) != 0) {
            e.track = incoming;
            pending = display::Message::loaded;
        }
        close_current(e);
        e.flags = static_cast<std::uint8_t>(e.flags & ~core::editor_flags::track_list);
    }
    track::full_redraw(e);
    display::show_status(e, pending);
    display::show_mouse(e);
    return pending == display::Message::loaded;
}

void save(core::Editor& e) {
    e.keyboard.repeat_count = 0;  // saved once, whatever count was typed
    display::Message pending = display::Message::write_error;
    if (open_track(e, OpenMode::write)) {
        const std::size_t bytes = e.dos.write_file(*e.files.current, e.track.bytes, 1);
        const bool written = bytes == track::track_size && (e.flags & core::editor_flags::disk_ok) != 0;
        const int closed = close_current(e);
        // The close writes out what the stream still held; a disk error
        // there that DOS was told to ignore may still report success.
        const bool disk_ok = (e.flags & core::editor_flags::disk_ok) != 0;
        if (written && closed == 0 && disk_ok) {
            pending = display::Message::saved;
        }
    }
    display::show_status(e, pending);
    display::show_mouse(e);
}

}  // namespace files
