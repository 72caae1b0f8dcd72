/*
 * Copies the adapter's text page and hardware cursor into a PageFrame, and sets the block marks on
 * such a frame. capture_frame starts from a fresh, unmarked frame, so mark_block has to run after
 * it.
 */
#include "platform/terminal/page_frame.hpp"

#include <algorithm>

#include "platform/pc/pc.hpp"

namespace platform::terminal {

PageFrame capture_frame(const pc::Pc& pc) {
    const pc::AdapterView view = pc.view();
    PageFrame frame;
    frame.monochrome = view.monochrome;
    const int rows = std::min<int>(page_rows, view.rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < page_columns; ++column) {
            const std::uint32_t address = view.text_address + presentation::cell_offset(column, row);
            Cell& cell = frame.cells[static_cast<std::size_t>(row * page_columns + column)];
            cell.character = pc.memory().byte(address);
            cell.attribute = pc.memory().byte(address + 1);
        }
    }
    // The cursor arrives as a cell index: with 40 columns, cell 85 is row 2, column 5.
    const int row = view.cursor_cell / page_columns;
    frame.cursor_row = row;
    frame.cursor_column = view.cursor_cell % page_columns;
    // A start line below the end line means no cursor, and so does a row past those shown.
    frame.cursor_visible = view.cursor_enabled && row < rows && view.cursor_start <= view.cursor_end;
    // With 16 scan lines, a start at 7 gives a block and at 8 an underline.
    frame.cursor_shape = view.cursor_start < view.scan_lines / 2 ? CursorShape::block : CursorShape::underline;
    return frame;
}

void mark_block(PageFrame& frame, const std::optional<GridArea>& block) {
    for (int row = 0; row < page_rows; ++row) {
        for (int column = 0; column < page_columns; ++column) {
            frame.cells[static_cast<std::size_t>(row * page_columns + column)].marked =
                block && column >= block->left && column <= block->right && row >= block->top && row <= block->bottom;
        }
    }
}

}  // namespace platform::terminal
