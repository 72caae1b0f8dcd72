#pragma once
// The keyboard reader: the editor's only source of keys. A decimal number
// typed before a key becomes RepeatCount; a number worth 0 makes the next
// character key a plain character.

#include <cstdint>

#include "platform/key_codes.hpp"

namespace core { struct Editor; }

namespace shell {

inline constexpr std::uint8_t key_peek = 1;
inline constexpr std::uint8_t key_take = 0;
inline constexpr std::uint16_t nothing_waiting = 0xFFFF;
inline constexpr std::uint16_t alt_x = platform::keys::alt('X');

// INT 16h with AH = `function` (1 peek, 0 read). A peek finding nothing gives
// FFFFh; a code of 0000h (Ctrl-Break) comes back as 2D00h (Alt-X).
std::uint16_t key_service(core::Editor& e, std::uint8_t function);

// Sets KeyCode and RepeatCount; returns at once when nothing has been typed.
// False when the machine was switched off while a count waited for its key:
// no key came, and the pass that asked must end without acting.
bool read_key(core::Editor& e);

}  // namespace shell
