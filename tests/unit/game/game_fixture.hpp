#pragma once
// The editor over a fresh track directory, running the game for real: DOSBox
// without a display (SDL's dummy drivers, which DOSBox starts and ends with
// in under a second), its private directories under a TMPDIR of the test's
// own, and PATH holding only what a case gives it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "files/editor_fixture.hpp"

namespace game_test {

namespace fs = std::filesystem;

// An environment variable set (or, with no value, removed) for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// The directory of the dosbox that the test's own PATH finds; empty if none.
inline std::string dosbox_directory() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path == nullptr ? "" : path;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
        if (!dir.empty() && ::access((dir + "/dosbox").c_str(), X_OK) == 0) {
            return dir;
        }
    }
    return {};
}

// A DOS program of five bytes: mov ax,4Cxxh; int 21h ends with errorlevel xx.
inline std::string errorlevel_program(std::uint8_t level) {
    return std::string("\xb8") + static_cast<char>(level) + "\x4c\xcd\x21";
}

class GameTest : public files_test::EditorTest {
protected:
    // Every file of the track directory with its bytes.
    std::map<std::string, std::string> track_directory() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : test_support::names_in(dir.path())) {
            files[name] = test_support::read_file(dir / name).value_or("(a directory)");
        }
        return files;
    }

    const std::string dosbox = dosbox_directory();
    test_support::TempDir private_root;  // where the runs make their private directories
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    ScopedEnv tmp{"TMPDIR", private_root.path().string()};
    ScopedEnv path{"PATH", dosbox};
};

}  // namespace game_test
