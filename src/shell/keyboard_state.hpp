#pragma once

#include <cstdint>

namespace shell {

// KeyCode: the key the current pass handles (character keys carry only their
// character, extended keys only their scan code in the high byte).
// RepeatCount: the count typed before it, modulo 256.
struct Keyboard {
    std::uint16_t key_code = 0;
    std::uint8_t repeat_count = 0;
};

}  // namespace shell
