#include "platform/terminal/screen_painter.hpp"

#include "platform/cp437.hpp"
#include "platform/terminal/cursor_motion.hpp"
#include "platform/presentation/monochrome_attribute.hpp"
#include "platform/terminal/vt.hpp"

namespace platform::terminal {
namespace {

// From a known place the move may be relative; past the last column the
// terminal may wait to wrap, and only CUP is sure.
void move_to(std::string& out, int at_row, int at_column, int row, int column) {
    const bool known = at_row >= 0 && at_column >= 0 && at_column < page_columns;
    move_cursor(out, known, {at_row, at_column}, {row, column});
}

}  // namespace

ScreenPainter::ScreenPainter(ColourDepth depth, bool cursor_shapes) : depth_(depth), cursor_shapes_(cursor_shapes) {}

void ScreenPainter::invalidate() {
    valid_ = false;
    current_sgr_.reset();
    cursor_shown_.reset();
    shape_shown_.reset();
    cursor_at_row_ = -1;
    cursor_at_column_ = -1;
}

const ScreenPainter::Look& ScreenPainter::look(std::uint8_t attribute, bool monochrome, bool marked, bool cursor) {
    const unsigned set = (monochrome ? 1U : 0U) + (marked ? 2U : 0U) + (cursor ? 4U : 0U);
    const auto [cached, made] = looks_.try_emplace(static_cast<std::uint16_t>((set << 8U) | attribute));
    if (made) {
        std::string sgr;
        if (cursor) {
            sgr = cursor_sgr(attribute, monochrome, depth_, marked);
        } else {
            sgr = attribute_sgr(attribute, monochrome, depth_);
            if (marked) {
                sgr += vt::reverse_video;
            }
        }
        SgrState state = sgr_state_of(sgr);
        cached->second = Look{std::move(sgr), std::move(state)};
    }
    return cached->second;
}

namespace {

// The cell the text cursor stands on is drawn in colours that stand out
// from it, since a terminal's own cursor can vanish on a cell (an underline
// in the colour of a DBh block, a cursor colour of the cell's own).
bool is_cursor_cell(const PageFrame& frame, int row, int column) {
    return frame.cursor_visible && frame.cursor_row == row && frame.cursor_column == column;
}

}  // namespace

std::string ScreenPainter::paint(const PageFrame& frame) {
    std::string out;
    const bool all = !valid_ || frame.monochrome != shown_.monochrome;
    // Where the terminal's cursor stands, if known. Past the last column it
    // may wait to wrap, so column 40 never matches a cell to be written.
    int at_row = valid_ ? cursor_at_row_ : -1;
    int at_column = valid_ ? cursor_at_column_ : -1;
    for (int row = 0; row < page_rows; ++row) {
        for (int column = 0; column < page_columns; ++column) {
            const Cell& cell = frame.at(row, column);
            const bool cursor = is_cursor_cell(frame, row, column);
            if (!all && cell == shown_.at(row, column) && cursor == is_cursor_cell(shown_, row, column)) {
                continue;
            }
            if (row != at_row || column != at_column) {
                move_to(out, at_row, at_column, row, column);
            }
            // Only what differs from the terminal's rendition is sent; a
            // terminal whose state is unknown gets the whole sequence.
            const Look& style = look(cell.attribute, frame.monochrome, cell.marked, cursor);
            if (!current_sgr_) {
                out += style.sgr;
                current_sgr_ = style.state;
            } else if (*current_sgr_ != style.state) {
                out += sgr_change(*current_sgr_, style.state, depth_ != ColourDepth::none);
                current_sgr_ = style.state;
            }
            std::uint8_t character = cell.character;
            // NUL shows as a blank, as on the PC; so does every character of
            // a cell that the monochrome adapter does not show.
            if (character == 0x00 || (frame.monochrome && presentation::monochrome_attribute(cell.attribute).invisible)) {
                character = 0x20;
            }
            cp437::append_glyph(out, character);
            at_row = row;
            at_column = column + 1;
        }
    }

    if (frame.cursor_visible) {
        // The terminal's cursor stays on the cell, for whoever follows it.
        if (frame.cursor_row != at_row || frame.cursor_column != at_column) {
            move_to(out, at_row, at_column, frame.cursor_row, frame.cursor_column);
            at_row = frame.cursor_row;
            at_column = frame.cursor_column;
        }
    }
    // The drawn cell is the block cursor; a terminal's block on top of it
    // would swap its colours back. An underline shows only where the
    // terminal takes the shape.
    const bool own_cursor = frame.cursor_visible && cursor_shapes_ && frame.cursor_shape == CursorShape::underline;
    if (own_cursor) {
        if (shape_shown_ != frame.cursor_shape) {
            out += vt::underline_cursor;
            shape_shown_ = frame.cursor_shape;
        }
        if (cursor_shown_ != true) {
            out += vt::show_cursor;
            cursor_shown_ = true;
        }
    } else if (cursor_shown_ != false) {
        out += vt::hide_cursor;
        cursor_shown_ = false;
    }
    cursor_at_row_ = at_row;
    cursor_at_column_ = at_column;
    shown_ = frame;
    valid_ = true;
    return out;
}

std::optional<CellPosition> ScreenPainter::cursor() const {
    if (!valid_ || cursor_at_row_ < 0 || cursor_at_column_ < 0 || cursor_at_column_ >= page_columns) {
        return std::nullopt;
    }
    return CellPosition{cursor_at_row_, cursor_at_column_};
}

}  // namespace platform::terminal
