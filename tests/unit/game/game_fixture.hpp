#pragma once
// The editor over a fresh track directory, running the game for real: DOSBox
// without a display (SDL's dummy drivers, which DOSBox starts and ends with
// in under a second), its private directories under a TMPDIR of the test's
// own (no XDG_RUNTIME_DIR), and PATH holding only what a case gives it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "files/editor_fixture.hpp"
#include "support/dos_game.hpp"
#include "support/scoped_env.hpp"

namespace game_test {

namespace fs = std::filesystem;
using test_support::dosbox_directory;
using test_support::errorlevel_program;
using test_support::ScopedEnv;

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
    ScopedEnv runtime{"XDG_RUNTIME_DIR", std::nullopt};  // so TMPDIR is the place a case chooses
    ScopedEnv path{"PATH", dosbox};
};

}  // namespace game_test
