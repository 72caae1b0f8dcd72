#pragma once
// One editor over a fresh emulated PC and host DOS services over a fresh
// directory, with the few helpers the shell and display tests share.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dos/temp_dir.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "core/editor.hpp"

namespace shell_test {

using platform::pc::AdapterProfile;

struct Machine {
    explicit Machine(const AdapterProfile& profile = platform::pc::vga_profile, bool mouse = true)
        : pc(profile, mouse), dos(dir.path()), editor(platform::Services{pc, dos}) {}

    // Keys as the keyboard BIOS stores them, waiting before the editor reads.
    void type(std::initializer_list<std::uint16_t> codes) {
        for (const std::uint16_t code : codes) {
            pc.push_key(code);
        }
    }

    void write(const std::string& name, std::string_view bytes) { dos_test::write_file(dir / name, bytes); }

    // The character bytes of `count` cells of the page from `offset` on.
    std::string page_text(std::uint16_t offset, std::size_t count) const {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += static_cast<char>(pc.read_byte(editor.page.segment,
                                                   static_cast<std::uint16_t>(editor.page.offset + offset + 2 * i)));
        }
        return text;
    }

    std::vector<std::string> port_writes() const { return pc.log().port_writes(); }

    dos_test::TempDir dir;
    platform::pc::Pc pc;
    platform::dos::HostDos dos;
    core::Editor editor;
};

// BIOS codes the tests type.
inline constexpr std::uint16_t key_right = 0x4D00;
inline constexpr std::uint16_t key_up = 0x4800;
inline constexpr std::uint16_t ctrl_break = 0x0000;

// A digit of the main keyboard row: scan codes 02h ('1') to 0Bh ('0').
constexpr std::uint16_t digit(char c) {
    const int scan = c == '0' ? 0x0B : c - '0' + 1;
    return static_cast<std::uint16_t>((scan << 8) | c);
}

}  // namespace shell_test
