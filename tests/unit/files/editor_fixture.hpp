#pragma once
// An editor over a colour VGA and a fresh directory, with the page blank, and
// what the file tests share to set it up: text on the page, track files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "display/text_page.hpp"
#include "support/editor_machine.hpp"
#include "support/page_text.hpp"
#include "support/temp_dir.hpp"
#include "track/track_image.hpp"

namespace files_test {

using test_support::status_cells;

class EditorTest : public testing::Test, protected test_support::EditorMachine {
protected:
    EditorTest() {
        for (std::uint16_t at = 0; at < display::page_bytes; at = static_cast<std::uint16_t>(at + 2)) {
            display::set_page_byte(e, at, ' ');
            display::set_page_byte(e, static_cast<std::uint16_t>(at + 1), 0x07);
        }
    }

    // Characters onto the page from (column, row) on, without attributes.
    void put(std::uint8_t column, std::uint8_t row, std::string_view text) {
        auto at = display::cell_offset(column, row);
        for (const char c : text) {
            display::set_page_byte(e, at, static_cast<std::uint8_t>(c));
            at = static_cast<std::uint16_t>(at + 2);
        }
    }

    // A track file whose last byte tells which one it is.
    void track_file(const std::string& name, std::uint8_t mark) {
        std::string bytes(track::track_size, '\0');
        bytes.back() = static_cast<char>(mark);
        test_support::write_file(dir / name, bytes);
    }

    core::Editor& e = editor;
};

}  // namespace files_test
