/*
 * Renders the end state of the block commands as text, changing neither the blocks nor the editor.
 * The clipboard comes last, since its size decides how many lines follow.
 */
#include "app/headless/block_report.hpp"

#include <cstdio>

namespace headless {
namespace {

// to_string takes the bytes as numbers, not characters: column 5, row 12 gives "5,12".
std::string cell(std::uint8_t column, std::uint8_t row) {
    return std::to_string(column) + "," + std::to_string(row);
}

std::string hex(std::uint8_t value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

}  // namespace

std::string block_report(const additions::Blocks& blocks, const core::Editor& e) {
    std::string out;
    const auto& mark = blocks.mark();
    out += "mark " + (mark ? cell(mark->column, mark->row) : std::string("none")) + "\n";
    const auto block = blocks.block(e);
    out += "block " + (block ? cell(block->left, block->top) + " to " + cell(block->right, block->bottom)
                             : std::string("none")) + "\n";
    const additions::Clipboard& clipboard = blocks.clipboard();
    if (clipboard.empty()) {
        out += "clipboard empty\n";
        return out;
    }
    out += "clipboard " + std::to_string(clipboard.width) + " by " + std::to_string(clipboard.height) + "\n";
    for (std::uint8_t row = 0; row < clipboard.height; ++row) {
        for (std::uint8_t column = 0; column < clipboard.width; ++column) {
            const additions::ClipCell& c = clipboard.at(column, row);
            // The blank goes before each cell but the first, so no line ends in one: "04/00
            // 15/01".
            out += (column == 0 ? "" : " ") + hex(c.element) + "/" + hex(c.terrain);
        }
        out += "\n";
    }
    return out;
}

}  // namespace headless
