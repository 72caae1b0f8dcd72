#pragma once
// The guide beside the page on a terminal: where it goes for the terminal's
// size, and the bytes that bring what the terminal shows of it to new lines.
// Like the page's painter it remembers what it wrote, so a change writes only
// the characters that differ. It writes in the terminal's own colours, bold
// for the headings, and never into the page's 40 columns.

#include <optional>
#include <string>
#include <vector>

#include "platform/guide_text.hpp"
#include "platform/terminal/cursor_motion.hpp"
#include "platform/terminal/terminal_device.hpp"

namespace platform::terminal {

// The guide's place on the terminal, in cells; an empty one shows none.
struct GuideArea {
    int row = 0;
    int column = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const GuideArea&, const GuideArea&) = default;
};

// Wide enough for the guide to stand beside the page.
inline constexpr int guide_beside_columns = 72;

// Beside the page from 72 columns, one blank column after it; else below
// it where at least four rows are left under a blank one; else nowhere.
// The terminal's last column is never written, so nothing waits to wrap.
GuideArea guide_area(TerminalSize size);

class GuidePainter {
public:
    // The terminal was cleared: none of the guide is shown.
    void invalidate();

    // The bytes that show `lines` in `area` (an empty area takes the guide
    // away), from the cursor at `start` when that is known. Cursor and
    // colours are left wherever the writing took them: the caller saves and
    // restores them around these bytes.
    std::string paint(const std::vector<GuideLine>& lines, const GuideArea& area,
                      std::optional<CellPosition> start = std::nullopt);

private:
    GuideArea area_;
    std::vector<GuideLine> shown_;  // row by row from the area's top
};

}  // namespace platform::terminal
