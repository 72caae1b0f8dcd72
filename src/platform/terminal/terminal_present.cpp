// The terminal front-end's presenting: the page through the screen painter,
// the guide beside it, the notice on a terminal too small for the page.
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/pc.hpp"
#include "platform/terminal/terminal_front_end.hpp"
#include "platform/terminal/vt.hpp"
#include "platform/word_wrap.hpp"

namespace platform::terminal {

std::string too_small_notice(TerminalSize size) {
    return "trkedit needs a terminal of 40 by 30; this one is " + std::to_string(size.columns) + " by " +
           std::to_string(size.rows);
}

std::vector<std::string> wrapped_lines(std::string_view text, int columns, int rows) {
    if (columns <= 0 || rows <= 0) {
        return {};
    }
    std::vector<std::string> lines = word_wrap(text, static_cast<std::size_t>(columns));
    if (std::cmp_greater(lines.size(), rows)) {
        lines.resize(static_cast<std::size_t>(rows));
    }
    return lines;
}

bool TerminalFrontEnd::too_small() const {
    // An unknown size (0) is taken as large enough.
    return (size_.columns != 0 && size_.columns < page_columns) || (size_.rows != 0 && size_.rows < page_rows);
}

void TerminalFrontEnd::redraw_all() {
    size_ = device_.size();
    device_.write(std::string(vt::reset_attributes) + std::string(vt::erase_screen));
    painter_.invalidate();
    guide_painter_.invalidate();
    guide_changed_ = true;
    notice_shown_ = false;
    presented_ = false;
}

void TerminalFrontEnd::show_guide(const GuideState& state) {
    if (guide_ != state) {
        guide_ = state;
        guide_changed_ = true;
    }
}

void TerminalFrontEnd::show_block(const std::optional<GridArea>& block) {
    if (block_ != block) {
        block_ = block;
        block_changed_ = true;
    }
}

GuideArea TerminalFrontEnd::shown_guide_area() const {
    return guide_ && guide_->shown ? guide_area(size_) : GuideArea{};
}

bool TerminalFrontEnd::guide_due() const { return guide_changed_ || shown_guide_area() != guide_area_; }

std::string TerminalFrontEnd::paint_guide(std::optional<CellPosition> start) {
    const GuideArea area = shown_guide_area();
    if (!guide_due()) {
        return {};
    }
    guide_changed_ = false;
    guide_area_ = area;
    std::vector<GuideLine> lines;
    if (!area.empty()) {
        if (notice_ == NoticePlace::guide) {
            // The game's window is what matters now: its line leads.
            for (std::string& line : wrapped_lines(waiting_notice, area.width, area.height)) {
                lines.push_back({std::move(line), true});
            }
            lines.emplace_back();
        }
        std::vector<GuideLine> guide = guide_lines(*guide_, area.width);
        lines.insert(lines.end(), std::make_move_iterator(guide.begin()), std::make_move_iterator(guide.end()));
    }
    return guide_painter_.paint(lines, area, start);
}

void TerminalFrontEnd::present() {
    if (closed_ || suspended_) {
        return;
    }
    if (too_small()) {
        if (!notice_shown_) {
            // Wrapped at the spaces, so that a narrow terminal never shows a
            // cut "40 by 3" for the size it needs.
            std::string notice = std::string(vt::reset_attributes) + std::string(vt::erase_screen) + std::string(vt::hide_cursor);
            const int rows = size_.rows == 0 ? page_rows : size_.rows;
            const int columns = size_.columns == 0 ? page_columns : size_.columns;
            int row = 1;
            for (const std::string& line : wrapped_lines(too_small_notice(size_), columns, rows)) {
                notice += vt::move_to(row++, 1) + line;
            }
            device_.write(notice);
            painter_.invalidate();
            guide_painter_.invalidate();
            guide_area_ = {};
            notice_shown_ = true;
        }
        presented_ = false;
        return;
    }
    if (notice_shown_) {
        redraw_all();
    }
    if (!guide_due() && !block_changed_ && presented_ && presented_generation_ == pc_.display_generation()) {
        return;
    }
    PageFrame frame = capture_frame(pc_);
    mark_block(frame, block_);
    block_changed_ = false;
    std::string bytes = painter_.paint(frame);
    // From where the page left the cursor, the guide's first move may be a short one.
    const std::string guide = paint_guide(painter_.cursor());
    if (!guide.empty()) {
        // DECSC and DECRC around the guide: the cursor and the colours are
        // back where the page's painter left them, and it knows them still.
        bytes += vt::save_cursor;
        bytes += guide;
        bytes += vt::restore_cursor;
    }
    device_.write(bytes);
    presented_ = true;
    presented_generation_ = pc_.display_generation();
}

}  // namespace platform::terminal
