#pragma once
// What the monitor shows at one moment: the 40 by 30 text page read from where
// the adapter shows it, the monochrome rules or not, and the hardware cursor.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/guide_state.hpp"

#include "platform/presentation/page_geometry.hpp"

namespace platform::pc {
class Pc;
}

namespace platform::terminal {

using presentation::page_columns;
using presentation::page_rows;

struct Cell {
    std::uint8_t character = 0x20;
    std::uint8_t attribute = 0x00;
    bool marked = false;  // in the block: shown in reverse video
    bool operator==(const Cell&) const = default;
};

enum class CursorShape : std::uint8_t { block, underline };

struct PageFrame {
    std::array<Cell, page_columns * page_rows> cells{};  // rows the adapter does not show stay blank
    bool monochrome = false;
    bool cursor_visible = false;
    int cursor_row = 0;
    int cursor_column = 0;
    CursorShape cursor_shape = CursorShape::underline;

    const Cell& at(int row, int column) const { return cells[static_cast<std::size_t>(row * page_columns + column)]; }
};

// The frame the adapter of `pc` shows now: min(30, rows shown) rows of 40
// cells from its text address; the cursor where the CRTC puts it, a block
// when its first scan line lies in the upper half of the character.
PageFrame capture_frame(const pc::Pc& pc);

// The cells of `block` marked, the rest not.
void mark_block(PageFrame& frame, const std::optional<GridArea>& block);

}  // namespace platform::terminal
