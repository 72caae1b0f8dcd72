#include "shell/dispatch_tables.hpp"

#include "core/editor.hpp"
#include "display/set_up.hpp"
#include "display/text_page.hpp"
#include "files/load_save.hpp"
#include "files/run_game.hpp"
#include "files/track_list.hpp"
#include "shell/cursor_state.hpp"
#include "shell/shifts.hpp"
#include "track/place.hpp"

namespace shell {
namespace {

void line_feed(core::Editor& e) {
    if ((e.flags & core::editor_flags::track_list) != 0) {
        files::load(e);  // the name under the cursor
    } else {
        track::pick(e);
    }
}

void enter(core::Editor& e) {
    if (e.cursor.column < display::panel_first_column) {
        track::place(e);
    } else {
        line_feed(e);
    }
}

void load(core::Editor& e) { files::load(e); }  // the status cells tell the outcome

void display_set_up(core::Editor& e) { display::set_up_display(e, 1); }

template <std::int16_t Step>
void set_step(core::Editor& e) {
    e.cursor.step = Step;
}

}  // namespace

constexpr std::array<KeyBinding, 18> main_table = {{
    {0x0000, "nothing typed", nullptr},
    {0x000A, "Ctrl-Enter: pick, or load the listed name", line_feed},
    {0x000D, "Enter: place on the grid, else as Ctrl-Enter", enter},
    {0x1300, "Alt-R: run the game", files::run_game},
    {0x1500, "Alt-Y: redo, an addition beside the editor; the session acts on it after the pass", nullptr},
    {0x1F00, "Alt-S: save", files::save},
    {0x2000, "Alt-D: track list", files::track_list},
    {0x2600, "Alt-L: load", load},
    {0x2C00, "Alt-Z: undo, an addition beside the editor; the session acts on it after the pass", nullptr},
    {0x4000, "F6: display set-up", display_set_up},
    {0x4700, "Home: up and left", set_step<step::up_left>},
    {0x4800, "Up", set_step<step::up>},
    {0x4900, "PgUp: up and right", set_step<step::up_right>},
    {0x4B00, "Left", set_step<step::left>},
    {0x4D00, "Right", set_step<step::right>},
    {0x4F00, "End: down and left", set_step<step::down_left>},
    {0x5000, "Down", set_step<step::down>},
    {0x5100, "PgDn: down and right", set_step<step::down_right>},
}};

constexpr std::array<KeyBinding, 4> shift_table = {{
    {0x4100, "F7: rows down", rows_down, true},
    {0x4200, "F8: rows up", rows_up, true},
    {0x5200, "Ins: cells right", cells_right, false},
    {0x5300, "Del: cells left", cells_left, false},
}};

const KeyBinding* find_binding(std::span<const KeyBinding> table, std::uint16_t key_code) {
    for (const KeyBinding& binding : table) {
        if (binding.key_code == key_code) {
            return &binding;
        }
    }
    return nullptr;
}

void typing_branch(core::Editor& e) {
    if ((e.keyboard.key_code & 0x00FF) != 0 && e.cursor.column >= display::field_first_column) {
        track::type_into_field(e);
    }
}

}  // namespace shell
