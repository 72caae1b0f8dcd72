#include "platform/terminal/cursor_motion.hpp"

#include <string_view>

#include "platform/terminal/vt.hpp"

namespace platform::terminal {
namespace {

// CSI with a count (left out for one) and `final_byte`: CUU, CUD, CUF, CUB.
std::string counted(int count, char final_byte) {
    std::string out(vt::csi);
    if (count != 1) {
        out += std::to_string(count);
    }
    out += final_byte;
    return out;
}

// `count` times `one`, or the counted sequence where that is shorter.
std::string repeated_or_counted(int count, std::string_view one, char final_byte) {
    std::string with_count = counted(count, final_byte);
    if (one.size() * static_cast<std::size_t>(count) > with_count.size()) {
        return with_count;
    }
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += one;
    }
    return repeated;
}

std::string vertical(int rows) {
    if (rows > 0) {
        return repeated_or_counted(rows, vt::line_feed, 'B');
    }
    if (rows < 0) {
        return repeated_or_counted(-rows, vt::reverse_index, 'A');
    }
    return {};
}

std::string horizontal(int from, int to) {
    if (to == from) {
        return {};
    }
    if (to > from) {
        return counted(to - from, 'C');  // CUF
    }
    std::string back = repeated_or_counted(from - to, vt::backspace, 'D');
    // From the line's start instead: CR, then forward.
    std::string from_start(vt::carriage_return);
    from_start += horizontal(0, to);
    return from_start.size() < back.size() ? from_start : back;
}

}  // namespace

void move_cursor(std::string& out, bool known, CellPosition from, CellPosition to) {
    const std::string absolute = vt::move_to(to.row + 1, to.column + 1);
    if (!known) {
        out += absolute;
        return;
    }
    if (from == to) {
        return;
    }
    const std::string relative = vertical(to.row - from.row) + horizontal(from.column, to.column);
    out += relative.size() < absolute.size() ? relative : absolute;
}

}  // namespace platform::terminal
