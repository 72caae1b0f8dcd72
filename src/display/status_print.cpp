#include "display/status_print.hpp"

#include "core/editor.hpp"
#include "display/text_page.hpp"

namespace display {

void status_print(core::Editor& e, Message message) {
    status_print(e, message_text(e.messages, message));
}

void status_print(core::Editor& e, const std::uint8_t* text) {
    // The first character is written whatever it is; a NUL or a dot after it
    // ends the print, so a file name shows without its extension. An empty
    // string shows as its one NUL cell and nothing behind its end is read.
    // A string that would run past the page's last cell is cut there.
    do {
        if (e.print_position + 1 >= page_bytes) {
            return;
        }
        const std::uint8_t c = *text;
        set_page_byte(e, e.print_position, c);
        set_page_byte(e, static_cast<std::uint16_t>(e.print_position + 1), plain_attribute);
        e.print_position = static_cast<std::uint16_t>(e.print_position + 2);
        if (c == 0) {
            return;
        }
        ++text;
    } while (*text != 0 && *text != '.');
}

void show_status(core::Editor& e, Message message) {
    e.print_position = status_offset;
    status_print(e, message);
}

}  // namespace display
