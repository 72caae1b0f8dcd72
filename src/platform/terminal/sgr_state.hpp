#pragma once
// What the terminal's graphic rendition is after an SGR sequence, and the
// fewest bytes that bring it from one such state to another: a cursor move
// then costs the one attribute that differs between a cell and the cursor's
// cell ("ESC [ 7 m"), not a whole colour sequence again.

#include <string>
#include <string_view>

namespace platform::terminal {

struct SgrState {
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
    // A colour's parameters as written ("38;5;19", "93"); empty: the terminal's own.
    std::string foreground;
    std::string background;

    bool operator==(const SgrState&) const = default;
};

// The state after `sgr` (one or more complete SGR sequences) from a reset
// terminal; every sequence that attribute_sgr and cursor_sgr make is read.
SgrState sgr_state_of(std::string_view sgr);

// The shortest SGR that turns `from` into `to`: only what differs, or a
// reset and what `to` sets, whichever is shorter. Without `off_codes`
// (a VT100 knows no SGR 22, 24, 25, 27, 39, 49) anything switched off goes
// by the reset. Empty when the two are the same.
std::string sgr_change(const SgrState& from, const SgrState& to, bool off_codes);

}  // namespace platform::terminal
