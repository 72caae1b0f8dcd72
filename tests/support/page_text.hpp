#pragma once
// The page as text, read where the editor reads it: the character bytes of
// some cells, and the ten status cells in which every result is reported.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/editor.hpp"
#include "display/text_page.hpp"

namespace test_support {

// The character bytes of `count` cells from page offset `offset` on.
inline std::string page_text(const core::Editor& e, std::uint16_t offset, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += static_cast<char>(display::page_byte(e, static_cast<std::uint16_t>(offset + display::cell_bytes * i)));
    }
    return text;
}

inline std::string status_cells(const core::Editor& e) {
    return page_text(e, display::status_offset, display::status_length);
}

}  // namespace test_support
