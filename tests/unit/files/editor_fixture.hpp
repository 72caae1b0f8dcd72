#pragma once
// An editor over a colour VGA and a fresh directory, with the page blank, and
// the few readings of the page the file tests share.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "display/text_page.hpp"
#include "dos/temp_dir.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "core/editor.hpp"
#include "track/track_image.hpp"

namespace files_test {

class EditorTest : public testing::Test {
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

    std::string status() const {
        std::string text;
        for (std::uint16_t i = 0; i < 10; ++i) {
            text += static_cast<char>(display::page_byte(e, static_cast<std::uint16_t>(display::status_offset + 2 * i)));
        }
        return text;
    }

    // A track file whose last byte tells which one it is.
    void track_file(const std::string& name, std::uint8_t mark) {
        std::string bytes(track::track_size, '\0');
        bytes.back() = static_cast<char>(mark);
        dos_test::write_file(dir / name, bytes);
    }

    dos_test::TempDir dir;
    platform::pc::Pc pc{platform::pc::vga_profile};
    platform::dos::HostDos dos{dir.path()};
    core::Editor e{platform::Services{pc, dos}};
};

}  // namespace files_test
