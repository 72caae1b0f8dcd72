/*
 * Brings the glyphs from disk into the editor's font buffer through one shared handle,
 * files.current: open, read, close. The caller must set disk_ok before opening, as a bit still
 * clear counts as a failure even when the open gave a handle.
 */
#include "display/font_file.hpp"

#include <span>

#include "core/editor.hpp"

namespace display {

namespace flags = core::editor_flags;

bool open_font_file(core::Editor& e) {
    const auto* name = reinterpret_cast<const std::uint8_t*>(font_file_name);
    const auto* mode = reinterpret_cast<const char*>(message_text(e.messages, Message::read_mode));
    e.files.current = e.dos.open_file(std::span(name, sizeof font_file_name), mode);
    if (!e.files.current) {
        return false;
    }
    if ((e.flags & flags::disk_ok) == 0) {
        close_font_file(e);
        return false;
    }
    return true;
}

std::uint16_t read_font(core::Editor& e) {
    // Dereferences the handle unchecked, so a successful open must come first.
    const std::size_t records = e.dos.read_file(*e.files.current, e.display.font_buffer, glyph_bytes);
    if ((e.flags & flags::disk_ok) == 0) {
        return 0;
    }
    return static_cast<std::uint16_t>(records);
}

void close_font_file(core::Editor& e) {
    if (e.files.current) {
        e.dos.close_file(*e.files.current);
        e.files.current.reset();
    }
}

}  // namespace display
