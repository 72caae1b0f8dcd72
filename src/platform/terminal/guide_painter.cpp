#include "platform/terminal/guide_painter.hpp"

#include <algorithm>
#include <optional>

#include "platform/cp437.hpp"
#include "platform/presentation/page_geometry.hpp"
#include "platform/terminal/vt.hpp"

namespace platform::terminal {
namespace {

constexpr int page_width = presentation::page_columns;
constexpr int page_height = presentation::page_rows;
constexpr int widest_guide = 60;
constexpr int fewest_rows_below = 4;

// The terminal's own colours; bold for a heading.
constexpr const char* plain_style = "\x1b[m";
constexpr const char* heading_style = "\x1b[;1m";

// The character at `at` of a line as shown across the area: blanks past its end.
char shown_at(const GuideLine& line, std::size_t at) { return at < line.cp437.size() ? line.cp437[at] : ' '; }

class Writer {
public:
    Writer(std::string& out, std::optional<CellPosition> start) : out_(out), at_(start) {}

    // Characters `from`..`to` (inclusive) of `line` at terminal row `row`, column `column` + `from`.
    void span(const GuideLine& line, int row, int column, std::size_t from, std::size_t to) {
        const CellPosition target{row, column + static_cast<int>(from)};
        move_cursor(out_, at_.has_value(), at_.value_or(target), target);
        // The guide never reaches the terminal's last column: after the
        // span the cursor stands on the next cell, not waiting to wrap.
        at_ = CellPosition{row, column + static_cast<int>(to) + 1};
        if (style_ != line.heading) {
            out_ += line.heading ? heading_style : plain_style;
            style_ = line.heading;
        }
        for (std::size_t at = from; at <= to; ++at) {
            cp437::append_glyph(out_, static_cast<std::uint8_t>(shown_at(line, at)));
        }
    }

private:
    std::string& out_;
    std::optional<CellPosition> at_;  // the terminal's cursor, when known
    std::optional<bool> style_;       // heading or not, once written
};

}  // namespace

GuideArea guide_area(TerminalSize size) {
    if (size.columns >= guide_beside_columns && size.rows >= page_height) {
        return {0, page_width + 1, std::min(size.columns - page_width - 2, widest_guide), size.rows};
    }
    if (size.columns >= page_width && size.rows >= page_height + 1 + fewest_rows_below) {
        return {page_height + 1, 0, std::min(size.columns - 1, widest_guide), size.rows - page_height - 1};
    }
    return {};
}

void GuidePainter::invalidate() {
    area_ = {};
    shown_.clear();
}

std::string GuidePainter::paint(const std::vector<GuideLine>& lines, const GuideArea& area,
                                std::optional<CellPosition> start) {
    std::string out;
    Writer writer(out, start);
    if (area != area_) {
        // Moved, resized or taken away: what stood in the old place goes.
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const GuideLine& old = shown_[i];
            const std::size_t end = old.cp437.find_last_not_of(' ');
            if (end != std::string::npos) {
                writer.span(GuideLine{std::string(end + 1, ' '), false}, area_.row + static_cast<int>(i),
                            area_.column, 0, end);
            }
        }
        shown_.clear();
        area_ = area;
    }
    if (area.empty()) {
        return out;
    }
    const auto rows = static_cast<std::size_t>(area.height);
    shown_.resize(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const GuideLine line = i < lines.size() ? lines[i] : GuideLine{};
        GuideLine& old = shown_[i];
        const std::size_t length = std::max(line.cp437.size(), old.cp437.size());
        std::optional<std::size_t> first;
        std::size_t last = 0;
        for (std::size_t at = 0; at < length; ++at) {
            const bool differs = shown_at(line, at) != shown_at(old, at) ||
                                 (line.heading != old.heading && shown_at(line, at) != ' ');
            if (differs) {
                first = first.value_or(at);
                last = at;
            }
        }
        if (first) {
            writer.span(line, area.row + static_cast<int>(i), area.column, *first, last);
        }
        old = line;
    }
    return out;
}

}  // namespace platform::terminal
