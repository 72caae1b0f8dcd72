#pragma once
// The fewest bytes that take the terminal's cursor from one cell to another:
// CUP, or a relative move where it is shorter (BS, CR, LF, RI, CUF, CUB,
// CUU, CUD). LF moves straight down because the terminal's output is raw
// (OPOST off: no CR is added), and the painters move only within the page
// and the guide, whose rows the terminal has, so neither LF nor RI scrolls.

#include <string>

namespace platform::terminal {

struct CellPosition {
    int row = 0;     // from 0
    int column = 0;  // from 0
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// Appends to `out` the move from `from` to `to`; from an unknown place
// (`known` false) always CUP.
void move_cursor(std::string& out, bool known, CellPosition from, CellPosition to);

}  // namespace platform::terminal
