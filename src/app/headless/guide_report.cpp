/*
 * Lays the guide out at a fixed width and turns its code page 437 text into UTF-8.
 */
#include "app/headless/guide_report.hpp"

#include "platform/cp437.hpp"
#include "platform/guide_text.hpp"

namespace headless {

std::string guide_report(const platform::GuideState& state) {
    std::string out;
    if (!state.shown) {
        return out;
    }
    for (const platform::GuideLine& line : platform::guide_lines(state, guide_report_columns)) {
        std::string text;
        for (const char c : line.cp437) {
            platform::cp437::append_glyph(text, static_cast<std::uint8_t>(c));
        }
        // For a line of blanks only, npos + 1 wraps to 0 and the whole text goes.
        text.erase(text.find_last_not_of(' ') + 1);
        out += text;
        out += '\n';
    }
    return out;
}

}  // namespace headless
