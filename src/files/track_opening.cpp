#include "files/track_opening.hpp"

#include <algorithm>
#include <span>

#include "display/mouse.hpp"
#include "display/status_print.hpp"
#include "display/text_page.hpp"
#include "core/editor.hpp"

namespace files {
namespace {

using display::page_byte;

// While the track list is shown, the name is the word under the cursor:
// back to its first character, stopping at column 0 or just right of a
// colon (the panel's "F:" and "H:").
std::uint16_t name_start(const core::Editor& e) {
    if ((e.flags & core::editor_flags::track_list) == 0) {
        return display::name_field_offset;
    }
    auto start = static_cast<std::uint16_t>(e.cursor.offset);
    while (start % display::row_bytes != 0) {
        const std::uint8_t left = page_byte(e, static_cast<std::uint16_t>(start - display::cell_bytes));
        if (left <= ' ' || left == ':') {
            break;
        }
        start = static_cast<std::uint16_t>(start - display::cell_bytes);
    }
    return start;
}

// The name characters as the page holds them from `start`, in capitals.
std::array<std::uint8_t, display::field_length> page_name(const core::Editor& e, std::uint16_t start) {
    std::array<std::uint8_t, display::field_length> name{};
    for (std::uint16_t i = 0; i < display::field_length; ++i) {
        std::uint8_t c = page_byte(e, static_cast<std::uint16_t>(start + display::cell_bytes * i));
        if (c >= 'a' && c <= 'z') {
            c = static_cast<std::uint8_t>(c - 0x20);
        }
        name[i] = c;
    }
    return name;
}

// A blank or a control code where the name should begin: the name from
// before stays.
bool page_offers_name(const core::Editor& e, std::uint16_t start) { return page_byte(e, start) > ' '; }

}  // namespace

std::array<std::uint8_t, 13> next_file_name(const core::Editor& e) {
    std::array<std::uint8_t, 13> name = e.messages.file_name_buffer;
    const std::uint16_t start = name_start(e);
    if (page_offers_name(e, start)) {
        const auto taken = page_name(e, start);
        std::copy(taken.begin(), taken.end(), name.begin());
    }
    // The extension, after the name characters and the dot, and the NUL.
    constexpr std::size_t extension = display::field_length + 1;
    name[extension] = 't';
    name[extension + 1] = 'r';
    name[extension + 2] = 'k';
    name[extension + 3] = 0;
    return name;
}

bool open_track(core::Editor& e, OpenMode mode) {
    const std::uint16_t start = name_start(e);
    if (page_offers_name(e, start)) {
        // The name taken goes into the panel's name field as well.
        const auto taken = page_name(e, start);
        std::copy(taken.begin(), taken.end(), e.panel[0].begin() + display::field_first_in_panel);
    }
    e.messages.file_name_buffer = next_file_name(e);
    auto& name = e.messages.file_name_buffer;

    e.flags |= core::editor_flags::disk_ok;
    display::hide_mouse(e);

    const display::Message mode_entry = mode == OpenMode::read ? display::Message::read_mode
                                                               : display::Message::write_mode;
    const auto* mode_text = reinterpret_cast<const char*>(display::message_text(e.messages, mode_entry));
    const std::optional<platform::FileHandle> stream = e.dos.open_file(std::span(name), mode_text);
    if (stream && (e.flags & core::editor_flags::disk_ok) != 0) {
        e.files.current = stream;
        return true;
    }
    if (stream) {
        e.dos.close_file(*stream);  // a critical error during the open
    }
    e.files.current.reset();
    display::show_status(e, mode == OpenMode::read ? display::Message::not_found
                                                   : display::Message::write_error);
    return false;
}

}  // namespace files
