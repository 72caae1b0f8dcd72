#pragma once
// What a test of the game under DOSBox needs: a DOS program of its own and
// the dosbox to run it with.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos/search_path.hpp"

namespace test_support {

// A DOS program of five bytes: mov ax,4Cxxh; int 21h ends with errorlevel xx.
inline std::string errorlevel_program(std::uint8_t level) {
    return std::string("\xb8") + static_cast<char>(level) + "\x4c\xcd\x21";
}

// The directory of the dosbox that the test's own PATH finds; empty if none.
inline std::string dosbox_directory() {
    for (const std::string_view dir : platform::dos::search_path_directories(std::getenv("PATH"))) {
        if (::access((std::string(dir) + "/dosbox").c_str(), X_OK) == 0) {
            return std::string(dir);
        }
    }
    return {};
}

}  // namespace test_support
