#pragma once
// The control sequences the terminal front-end writes, each named once
// (ECMA-48 and the xterm extensions), so that a reader finds what a byte
// string does where it is written, and a change of one reaches every use.

#include <string>
#include <string_view>

namespace platform::terminal::vt {

// CSI: the start of every control sequence below.
inline constexpr std::string_view csi = "\x1b[";

// C0 controls that move the cursor: BS one column left, CR to the line's
// first column, LF one row down (with OPOST off); and RI, one row up.
inline constexpr std::string_view backspace = "\b";
inline constexpr std::string_view carriage_return = "\r";
inline constexpr std::string_view line_feed = "\n";
inline constexpr std::string_view reverse_index = "\x1bM";

// SGR 0: attributes back to the terminal's defaults.
inline constexpr std::string_view reset_attributes = "\x1b[0m";
// SGR 7: reverse video, over whatever colours the cell has (the block's cells).
inline constexpr std::string_view reverse_video = "\x1b[7m";
// ED 2: the whole screen erased.
inline constexpr std::string_view erase_screen = "\x1b[2J";
// EL 2 and EL 0: the whole line, or the line from the cursor on, erased.
inline constexpr std::string_view erase_line = "\x1b[2K";
inline constexpr std::string_view erase_line_end = "\x1b[K";
// DECTCEM: the cursor shown or hidden.
inline constexpr std::string_view show_cursor = "\x1b[?25h";
inline constexpr std::string_view hide_cursor = "\x1b[?25l";
// DECSC and DECRC: the cursor's place and attributes saved and restored.
inline constexpr std::string_view save_cursor = "\x1b" "7";
inline constexpr std::string_view restore_cursor = "\x1b" "8";
// DECSCUSR 2: steady block, 4: steady underline; 0: the terminal's own
// shape (a terminal without shapes, such as the Linux console, would take
// it for another command).
inline constexpr std::string_view block_cursor = "\x1b[2 q";
inline constexpr std::string_view underline_cursor = "\x1b[4 q";
inline constexpr std::string_view own_cursor_shape = "\x1b[0 q";

// The alternate screen (1049), entered with attributes reset, the page
// cleared and the cursor hidden; left with attributes reset and the cursor
// shown, back on the main screen.
inline constexpr std::string_view enter_alternate_screen = "\x1b[?1049h\x1b[0m\x1b[2J\x1b[?25l";
inline constexpr std::string_view leave_alternate_screen = "\x1b[0m\x1b[?25h\x1b[?1049l";
// Button presses and releases (1000), motion while a button is down (1002),
// coordinates in the SGR form that has no 223-column limit (1006).
inline constexpr std::string_view mouse_reports_on = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view mouse_reports_off = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// modifyOtherKeys 1 leaves the well-known control keys (Ctrl-C, Ctrl-Z) alone.
inline constexpr std::string_view modify_other_keys_on = "\x1b[>4;1m";
inline constexpr std::string_view modify_other_keys_off = "\x1b[>4m";
// kitty's keyboard protocol, its first level pushed and popped.
inline constexpr std::string_view kitty_keys_on = "\x1b[>1u";
inline constexpr std::string_view kitty_keys_off = "\x1b[<u";
// xterm's metaSendsEscape (1036) and altSendsEscape (1039): without them a
// stock xterm sends Alt-x as the character U+00F8. Saved (XTSAVE) before
// they are set and restored (XTRESTORE) on leaving, so a user who has them
// on in the terminal's own settings keeps them on.
inline constexpr std::string_view meta_sends_escape_on = "\x1b[?1036;1039s\x1b[?1036;1039h";
inline constexpr std::string_view meta_sends_escape_off = "\x1b[?1036;1039r";
// XTWINOPS 22;2 and 23;2: the window title pushed on the terminal's stack
// and popped from it again.
inline constexpr std::string_view push_title = "\x1b[22;2t";
inline constexpr std::string_view pop_title = "\x1b[23;2t";

// CUP: the cursor to `row` and `column`, both counted from 1.
inline std::string move_to(int row, int column) {
    std::string out(csi);
    out += std::to_string(row);
    out += ';';
    out += std::to_string(column);
    out += 'H';
    return out;
}

// OSC 2: the window title, ended by ST. `text` must hold no control byte.
inline std::string set_title(std::string_view text) {
    std::string out = "\x1b]2;";
    out += text;
    out += "\x1b\\";
    return out;
}

}  // namespace platform::terminal::vt
