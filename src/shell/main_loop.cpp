#include "shell/main_loop.hpp"

#include <cstring>

#include "core/editor.hpp"
#include "display/mouse.hpp"
#include "display/set_up.hpp"
#include "display/status_print.hpp"
#include "display/text_page.hpp"
#include "files/critical_error_guard.hpp"
#include "files/load_save.hpp"
#include "files/track_list.hpp"
#include "platform/key_codes.hpp"
#include "shell/cursor.hpp"
#include "shell/dispatch_tables.hpp"
#include "shell/key_reader.hpp"

namespace shell {

std::optional<bool> start_up(core::Editor& e, std::span<const char* const> arguments) {
    files::install_critical_error_guard(e);
    e.pc.select_scan_lines(0x30);  // INT 10h AX=1201h BL=30h: 350 lines at the next mode set

    const char* first = arguments.empty() ? nullptr : arguments.front();
    std::optional<bool> loaded;
    if (first != nullptr && std::strcmp(first, "-n") == 0) {
        // Work on the screen as found: detection and the mouse only.
        display::set_up_display(e, 0);
        update_cursor(e);
    } else {
        e.keyboard.repeat_count = 1;  // the first set-up only sets BIOS mode 1
        display::set_up_display(e, 1);
        update_cursor(e);
        e.keyboard.repeat_count = 0;  // the second applies geometry and font
        display::set_up_display(e, 1);
        e.print_position = display::name_field_offset;
        if (first != nullptr) {
            display::status_print(e, reinterpret_cast<const std::uint8_t*>(first));
            loaded = files::load(e);
        } else {
            files::track_list(e);
        }
    }
    e.cursor.step = step::right;
    return loaded;
}

void run_pass(core::Editor& e) {
    Keyboard& k = e.keyboard;
    if (k.repeat_count > 1) {
        --k.repeat_count;  // the same KeyCode again; keyboard and mouse rest
    } else {
        if (!read_key(e)) {
            // Switched off while the reader waited for a count's key: by
            // then nothing else runs, so a held button must not act either.
            return;
        }
        display::poll_mouse(e);
    }

    if (const KeyBinding* binding = find_binding(main_table, k.key_code)) {
        if (binding->handler != nullptr) {
            binding->handler(e);
        }
    } else {
        typing_branch(e);
    }

    bool cursor_update = true;
    if ((e.flags & core::editor_flags::mouse_bits) != 0) {
        if (const KeyBinding* shift = find_binding(shift_table, k.key_code)) {
            shift->handler(e);
            cursor_update = shift->cursor_update;
        }
    }

    if (k.key_code != platform::keys::nothing_typed && cursor_update) {
        update_cursor(e);
    }
    if (k.key_code == alt_x) {
        e.ended = true;
    }
}

}  // namespace shell
