#include "platform/terminal/mouse_reports.hpp"

#include "platform/terminal/sequence_numbers.hpp"

namespace platform::terminal {
namespace {

MouseButton button_of(int code) { return static_cast<MouseButton>(code & 3); }

// The report's button byte, shared by the SGR and X10 forms: low two bits the
// button (3: none), 8 Meta (Alt), 32 motion, 64 the wheel.
std::optional<MouseEvent> mouse_report(int b, int column, int row, bool released) {
    if ((b & 64) != 0 || (b & 128) != 0) {
        return std::nullopt;  // the wheel and extra buttons are no PC mouse buttons
    }
    constexpr int meta_bit = 8;
    MouseEvent m{MouseAction::press, button_of(b), column, row, (b & meta_bit) != 0};
    // NOLINTNEXTLINE(bugprone-branch-clone): a motion report comes before the X10 release
    if (released) {
        m.action = MouseAction::release;
    } else if ((b & 32) != 0) {
        m.action = MouseAction::motion;
    } else if (m.button == MouseButton::none) {
        m.action = MouseAction::release;  // X10 reports every release as button 3
    }
    return m;
}

// The numbers of an SGR report, ESC [ < button ; column ; row M/m: the button
// byte fits 8 bits, and the cell, counted from 1, lies within the largest
// terminal there can be (its size is 16 bits wide). Anything else is refused.
constexpr int largest_button_code = 0xFF;
constexpr int largest_report_cell = 0xFFFF;

}  // namespace

std::optional<MouseEvent> sgr_mouse(std::string_view params, bool released) {
    constexpr int largest[3] = {largest_button_code, largest_report_cell, largest_report_cell};
    int field[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::size_t semicolon = params.find(';');
        if ((semicolon == std::string_view::npos) != (i == 2)) {
            return std::nullopt;
        }
        const auto value = bounded_number(params.substr(0, semicolon), largest[i]);
        if (!value) {
            return std::nullopt;
        }
        field[i] = *value;
        params.remove_prefix(semicolon == std::string_view::npos ? params.size() : semicolon + 1);
    }
    if (field[1] == 0 || field[2] == 0) {
        return std::nullopt;
    }
    return mouse_report(field[0], field[1] - 1, field[2] - 1, released);
}

std::optional<MouseEvent> x10_mouse(std::uint8_t button, std::uint8_t column, std::uint8_t row) {
    if (button < 32 || column <= 32 || row <= 32) {
        return std::nullopt;
    }
    return mouse_report(button - 32, column - 33, row - 33, false);
}

}  // namespace platform::terminal
