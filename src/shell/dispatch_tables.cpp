/*
 * Ties key codes to the editor's actions. A key code is looked up with find_binding in one of two
 * tables, and the binding found carries the function to call on the editor, or null where the
 * action happens elsewhere. Movement keys only store a step in the cursor, which update_cursor
 * later adds to the offset. Typed characters go through typing_branch instead, which decides by
 * the cursor's column.
 */
#include "shell/dispatch_tables.hpp"

#include "core/editor.hpp"
#include "display/set_up.hpp"
#include "display/text_page.hpp"
#include "files/load_save.hpp"
#include "files/run_game.hpp"
#include "files/track_list.hpp"
#include "platform/key_codes.hpp"
#include "shell/cursor_state.hpp"
#include "shell/shifts.hpp"
#include "track/place.hpp"

namespace shell {
namespace {

namespace keys = platform::keys;

// Enter comes here too when the cursor is in the panel, so both keys follow the track list flag in
// the same way.
void line_feed(core::Editor& e) {
    if ((e.flags & core::editor_flags::track_list) != 0) {
        files::load(e);  // the name under the cursor
    } else {
        track::pick(e);
    }
}

// The column is tested before the track list flag: left of the panel Enter places even while the
// list is up.
void enter(core::Editor& e) {
    if (e.cursor.column < display::panel_first_column) {
        track::place(e);
    } else {
        line_feed(e);
    }
}

void load(core::Editor& e) { files::load(e); }  // the status cells tell the outcome

// Supplies the second argument, so that the table can hold a function of the editor alone.
void display_set_up(core::Editor& e) { display::set_up_display(e, 1); }

// The step is a template argument because a table entry is a plain function with no room for data:
// each step gets its own instance. Home stores -82; from offset 0 update_cursor wraps that to
// 2318, which is row 28, column 39.
template <std::int16_t Step>
void set_step(core::Editor& e) {
    e.cursor.step = Step;
}

}  // namespace

// An entry with a null function is still found by find_binding, so whoever calls through the table
// must test the function as well as the binding. The array's size is written out and has to grow
// with a new entry.
constexpr std::array<KeyBinding, 25> main_table = {{
    {keys::nothing_typed, "nothing typed", nullptr},
    {keys::character('\n'), "Ctrl-Enter: pick, or load the listed name", line_feed},
    {keys::character('\r'), "Enter: place on the grid, else as Ctrl-Enter", enter},
    {keys::alt('R'), "Alt-R: run the game", files::run_game},
    {keys::alt('Y'), "Alt-Y: redo, an addition beside the editor; the session acts on it after the pass", nullptr},
    {keys::alt('S'), "Alt-S: save", files::save},
    {keys::alt('D'), "Alt-D: track list", files::track_list},
    {keys::alt('F'), "Alt-F: fill the block, or the cursor's area, an addition beside the editor; the session acts on it after the pass", nullptr},
    {keys::alt('K'), "Alt-K: cut the block, an addition beside the editor; the session acts on it after the pass", nullptr},
    {keys::alt('L'), "Alt-L: load", load},
    {keys::alt('Z'), "Alt-Z: undo, an addition beside the editor; the session acts on it after the pass", nullptr},
    {keys::alt('C'), "Alt-C: copy the block, an addition beside the editor; the session acts on it after the pass", nullptr},
    {keys::alt('V'), "Alt-V: paste at the cursor, an addition beside the editor; the session acts on it after the pass", nullptr},
    {keys::alt('B'), "Alt-B: mark or drop a block, an addition beside the editor; the session acts on it after the pass", nullptr},
    {keys::alt('N'), "Alt-N: a new track, an addition beside the editor; the session acts on it after the pass", nullptr},
    {keys::function(1), "F1: show or hide the guide, an addition beside the editor; the session acts on it after the pass",
     nullptr},
    {keys::function(6), "F6: display set-up", display_set_up},
    {keys::home, "Home: up and left", set_step<step::up_left>},
    {keys::up, "Up", set_step<step::up>},
    {keys::page_up, "PgUp: up and right", set_step<step::up_right>},
    {keys::left, "Left", set_step<step::left>},
    {keys::right, "Right", set_step<step::right>},
    {keys::end, "End: down and left", set_step<step::down_left>},
    {keys::down, "Down", set_step<step::down>},
    {keys::page_down, "PgDn: down and right", set_step<step::down_right>},
}};

constexpr std::array<KeyBinding, 4> shift_table = {{
    {keys::function(7), "F7: rows down", rows_down, true},
    {keys::function(8), "F8: rows up", rows_up, true},
    {keys::insert, "Ins: cells right", cells_right, false},
    {keys::del, "Del: cells left", cells_left, false},
}};

// The first match wins, so a code entered twice in a table would reach only its earlier entry. The
// pointer returned points into the caller's table and is valid as long as that is; null means the
// code is not bound there.
const KeyBinding* find_binding(std::span<const KeyBinding> table, std::uint16_t key_code) {
    for (const KeyBinding& binding : table) {
        if (binding.key_code == key_code) {
            return &binding;
        }
    }
    return nullptr;
}

// A code whose character part is 0 types nothing, and neither does a character typed left of the
// field's first column.
void typing_branch(core::Editor& e) {
    if (keys::character_of(e.keyboard.key_code) != 0 && e.cursor.column >= display::field_first_column) {
        track::type_into_field(e);
    }
}

}  // namespace shell
