#pragma once
// The editor over a fresh machine, with the few helpers the shell and
// display tests share.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/editor_machine.hpp"
#include "support/page_text.hpp"
#include "support/temp_dir.hpp"

namespace shell_test {

using platform::pc::AdapterProfile;

using test_support::page_text;
using test_support::status_cells;

struct Machine : test_support::EditorMachine {
    using EditorMachine::EditorMachine;

    // Keys as the keyboard BIOS stores them, waiting before the editor reads.
    void type(std::initializer_list<std::uint16_t> codes) {
        for (const std::uint16_t code : codes) {
            pc.push_key(code);
        }
    }

    void write(const std::string& name, std::string_view bytes) { test_support::write_file(dir / name, bytes); }

    std::vector<std::string> port_writes() const { return pc.log().port_writes(); }
};

// A digit of the main keyboard row: scan codes 02h ('1') to 0Bh ('0').
constexpr std::uint16_t digit(char c) {
    const int scan = c == '0' ? 0x0B : c - '0' + 1;
    return static_cast<std::uint16_t>((scan << 8) | c);
}

}  // namespace shell_test
