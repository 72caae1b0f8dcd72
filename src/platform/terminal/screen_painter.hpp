#pragma once
// Turns page frames into the bytes that bring a terminal from what it shows to
// the new frame. It keeps a shadow of the terminal's cells, so only cells that
// changed are written, and every character goes through the CP437 table: no
// byte of the page ever reaches the terminal as itself. The cell under the
// text cursor is drawn so that it stands out (cursor_sgr); nothing of that
// is in the page itself.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/terminal/attribute_style.hpp"
#include "platform/terminal/cursor_motion.hpp"
#include "platform/terminal/page_frame.hpp"
#include "platform/terminal/sgr_state.hpp"

namespace platform::terminal {

class ScreenPainter {
public:
    ScreenPainter(ColourDepth depth, bool cursor_shapes);

    // The terminal was cleared (or its content is unknown): the next paint
    // writes every cell and sets the cursor again.
    void invalidate();

    // The bytes to write; empty when the terminal already shows `frame`.
    std::string paint(const PageFrame& frame);
    // Where the last paint left the terminal's cursor, when that is sure.
    std::optional<CellPosition> cursor() const;

private:
    // The look of `attribute`, in reverse video when the cell is `marked`;
    // under the cursor, standing out from how the cell would show.
    struct Look {
        std::string sgr;  // the whole sequence, from a reset
        SgrState state;   // what the terminal holds after it
    };
    const Look& look(std::uint8_t attribute, bool monochrome, bool marked, bool cursor);

    ColourDepth depth_;
    bool cursor_shapes_;
    // By attribute and by colour or monochrome, marked or not, under the
    // cursor or not: made as a page first uses one, so the few a page shows
    // are all that is held (a table of every one was 200 KiB, resident).
    std::unordered_map<std::uint16_t, Look> looks_;
    bool valid_ = false;
    PageFrame shown_;
    std::optional<SgrState> current_sgr_;  // the terminal's SGR state, if known
    std::optional<bool> cursor_shown_;
    std::optional<CursorShape> shape_shown_;
    // Where the terminal's cursor stands, when known: a cell written right
    // there, or a cursor already in place, needs no cursor movement.
    int cursor_at_row_ = -1;
    int cursor_at_column_ = -1;
};

}  // namespace platform::terminal
