#include "platform/terminal/screen_painter.hpp"

#include "platform/cp437.hpp"
#include "platform/presentation/monochrome_attribute.hpp"
#include "platform/terminal/vt.hpp"

namespace platform::terminal {
namespace {

void move_to(std::string& out, int row, int column) {
    out += vt::move_to(row + 1, column + 1);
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

const std::string& ScreenPainter::sgr(std::uint8_t attribute, bool monochrome, bool marked) {
    std::string& cached = marked ? (monochrome ? marked_monochrome_sgr_[attribute] : marked_colour_sgr_[attribute])
                                 : (monochrome ? monochrome_sgr_[attribute] : colour_sgr_[attribute]);
    if (cached.empty()) {
        cached = attribute_sgr(attribute, monochrome, depth_);
        if (marked) {
            cached += vt::reverse_video;
        }
    }
    return cached;
}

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
            if (!all && cell == shown_.at(row, column)) {
                continue;
            }
            if (row != at_row || column != at_column) {
                move_to(out, row, column);
            }
            const std::string& style = sgr(cell.attribute, frame.monochrome, cell.marked);
            if (current_sgr_ != style) {
                out += style;
                current_sgr_ = style;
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
        if (frame.cursor_row != at_row || frame.cursor_column != at_column) {
            move_to(out, frame.cursor_row, frame.cursor_column);
            at_row = frame.cursor_row;
            at_column = frame.cursor_column;
        }
        if (cursor_shapes_ && shape_shown_ != frame.cursor_shape) {
            out += frame.cursor_shape == CursorShape::block ? vt::block_cursor : vt::underline_cursor;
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

}  // namespace platform::terminal
