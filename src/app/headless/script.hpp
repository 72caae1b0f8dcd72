#pragma once
// The key script of a scripted run: typed characters, named keys, idle
// passes and mouse clicks, in the order they are handed to the editor.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

struct ScriptToken {
    enum class Kind { key, idle, mouse } kind = Kind::key;
    std::uint16_t code = 0;     // key: the BIOS key code
    std::uint16_t buttons = 0;  // mouse: buttons held
    int x = 0;                  // mouse: driver coordinates
    int y = 0;
    int passes = 1;             // mouse: passes that read the keyboard
};

struct ParsedScript {
    std::vector<ScriptToken> tokens;
    std::optional<std::string> bad_token;  // set when the script is malformed
};

ParsedScript parse_script(std::string_view text);

}  // namespace headless
