#include "display/mouse.hpp"

#include "core/editor.hpp"
#include "display/text_page.hpp"
#include "platform/display_type.hpp"
#include "platform/key_codes.hpp"
#include "platform/presentation/mouse_units.hpp"

namespace display {

namespace flags = core::editor_flags;
namespace presentation = platform::presentation;

void start_mouse(core::Editor& e) {
    if (e.pc.reset_mouse() == 0) {  // INT 33h AX=0000h: no driver
        return;
    }
    if (e.display.display_type == platform::display_type::monochrome) {
        return;  // never on the monochrome adapter; the pointer stays hidden
    }
    e.flags = flags::mouse_active;
    e.pc.show_mouse_pointer();              // INT 33h AX=0001h
    e.pc.set_mouse_vertical_range(0, presentation::last_row_y);  // INT 33h AX=0008h: text rows 0..29
}

void poll_mouse(core::Editor& e) {
    if ((e.flags & flags::mouse_bits) == 0) {
        return;
    }
    const platform::MouseState state = e.pc.mouse_position_and_buttons();  // INT 33h AX=0003h
    if (state.buttons == 0) {
        return;
    }
    e.cursor.column = presentation::column_at(state.x);
    e.cursor.row = presentation::row_at(state.y);
    e.cursor.offset = static_cast<std::int16_t>(cell_offset(e.cursor.column, e.cursor.row));
    e.cursor.step = 0;
    // The left button acts as Enter, any other as Ctrl-Enter.
    e.keyboard.key_code = (state.buttons & presentation::left_button) != 0 ? platform::keys::character('\r')
                                                                           : platform::keys::character('\n');
}

void hide_mouse(core::Editor& e) {
    if ((e.flags & flags::mouse_active) != 0) {
        e.pc.hide_mouse_pointer();  // INT 33h AX=0002h
    }
}

void show_mouse(core::Editor& e) {
    if ((e.flags & flags::mouse_active) != 0) {
        e.pc.show_mouse_pointer();  // INT 33h AX=0001h
    }
}

}  // namespace display
