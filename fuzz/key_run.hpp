#pragma once
// The input of the key targets, read as one run of the editor:
//
// Byte 0: adapter (mod 6), mouse driver ((/6) mod 2), command line ((/12)
// mod 3: none, "-n", a track name). Then one event per byte, by its top
// three bits: 0-1 a named key, 2 a typed character (next byte), 3 a digit,
// 4 a click (next two bytes: column, row), 5 a hold, 6 an idle pass, 7 any
// BIOS code but FFFFh (next two bytes). At most 300 events.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/headless/script.hpp"
#include "platform/pc/adapter_profile.hpp"

namespace fuzz {

struct KeyRun {
    const platform::pc::AdapterProfile* profile = nullptr;
    bool mouse = false;
    std::vector<const char*> arguments;
    std::vector<headless::ScriptToken> tokens;
};

// `size` must not be 0.
KeyRun decode_key_run(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
