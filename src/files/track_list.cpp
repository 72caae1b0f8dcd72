#include "files/track_list.hpp"

#include "display/mouse.hpp"
#include "display/status_print.hpp"
#include "display/text_page.hpp"
#include "core/editor.hpp"

namespace files {
namespace {

inline constexpr char track_pattern[] = "*.trk";

// Four slots a row, beginning at columns 0, 9, 18 and 27; the fourth runs
// to the row's end, so the next name begins the next row.
constexpr std::uint16_t slot_bytes = 9 * display::cell_bytes;
constexpr std::uint16_t slots_in_row = 4;

bool at_slot_start(std::uint16_t position) {
    const std::uint16_t in_row = position % display::row_bytes;
    return in_row % slot_bytes == 0 && in_row < slots_in_row * slot_bytes;
}

}  // namespace

void track_list(core::Editor& e) {
    e.print_position = 0;
    int found = e.dos.find_first(track_pattern, 0, e.files.search);  // INT 21h AH=4Eh
    e.keyboard.repeat_count = 1;  // listed once, whatever count was typed
    e.flags |= core::editor_flags::track_list;
    display::hide_mouse(e);

    while (found == 0) {
        display::status_print(e, e.files.search.name.data());
        // Blanks up to the next slot; the attributes there stay.
        while (!at_slot_start(e.print_position)) {
            display::set_page_byte(e, e.print_position, ' ');
            e.print_position = static_cast<std::uint16_t>(e.print_position + display::cell_bytes);
        }
        if (e.print_position >= display::page_bytes) {
            break;  // the page is full: 120 names
        }
        found = e.dos.find_next(e.files.search);  // INT 21h AH=4Fh
    }
    display::show_mouse(e);
}

}  // namespace files
