#pragma once
// What a person types into the editor's terminal, as the terminal sends it.

#include <string>

namespace e2e::keys {

constexpr const char* right = "\x1b[C";
constexpr const char* left = "\x1b[D";
constexpr const char* down = "\x1b[B";
constexpr const char* ctrl_j = "\n";
constexpr const char* f1 = "\x1bOP";
// Alt as the Esc prefix.
constexpr const char* alt_d = "\x1b" "d";
constexpr const char* alt_r = "\x1b" "r";
constexpr const char* alt_s = "\x1b" "s";
constexpr const char* alt_x = "\x1b" "x";
constexpr const char* alt_b = "\x1b" "b";
constexpr const char* alt_c = "\x1b" "c";
constexpr const char* alt_v = "\x1b" "v";

// An SGR mouse report: button 0 left, 2 right, plus 8 with Alt and 32 for
// a motion; column and row 0-based.
inline std::string click(int button, int column, int row, bool release) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(column + 1) + ";" + std::to_string(row + 1) +
           (release ? "m" : "M");
}

}  // namespace e2e::keys
