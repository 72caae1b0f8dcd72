// A DOS game that runs for ever under DOSBox, and the editor ended meanwhile
// by a way out that is not its own choosing: trkedit-headless by SIGTERM or
// SIGKILL, trkedit-window by the loss of its X server. Neither DOSBox nor the
// run's private directory outlives the editor (after SIGKILL, the directory
// until the next start).

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string_view>

#include "process_in.hpp"
#include "support/dos_game.hpp"
#include "support/temp_dir.hpp"
#include "x_display.hpp"

namespace {

using namespace e2e;
using test_support::file_text;
namespace fs = std::filesystem;
using std::string_view_literals::operator""sv;

class RunCleanup : public testing::Test {
protected:
    RunCleanup() {
        fs::create_directories(work_);
        fs::create_directories(runs_);
        fs::copy_file(fs::path(EXAMPLES_DIR) / "desert.trk", work_ / "desert.trk");
        test_support::write_file(work_ / "zv.com", "\xeb\xfe"sv);  // jmp $: runs until it is ended
    }
    // The environment a run needs, DOSBox found along PATH.
    std::vector<std::pair<std::string, std::string>> environment(const std::string& display) const {
        return {{"TMPDIR", runs_.string()}, {"XDG_RUNTIME_DIR", ""}, {"PATH", dosbox_ + ":/usr/bin:/bin"},
                {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", display}};
    }
    bool game_running() const { return !test_support::names_in(runs_).empty(); }
    // Whether any process was started with the run's directory in its command line, as DOSBox is.
    bool dosbox_left() const {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            if (file_text(entry.path() / "cmdline").find(runs_.string()) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void expect_nothing_left() const {
        EXPECT_TRUE(test_support::names_in(runs_).empty()) << file_text(log_);
        EXPECT_TRUE(poll_until([&] { return !dosbox_left(); }, 3s)) << "DOSBox outlived the editor";
    }

    const std::string dosbox_ = test_support::dosbox_directory();
    test_support::TempDir dir_;
    const fs::path work_ = dir_.path() / "work";
    const fs::path runs_ = dir_.path() / "runs";
    const fs::path log_ = dir_.path() / "log";
};

// A fault's signal that another process sends is a stop as SIGTERM is.
TEST_F(RunCleanup, SigtermToTheHeadlessEditorEndsTheGameAndRemovesItsDirectory) {
    ASSERT_FALSE(dosbox_.empty()) << "dosbox is not installed (make deps installs it)";
    auto env = environment("");
    env.emplace_back("SDL_VIDEODRIVER", "dummy");
    for (const int signal : {SIGTERM, SIGSEGV}) {
        Process headless({TRKEDIT_HEADLESS_PATH, "--keys", "<Alt-R>", (work_ / "desert.trk").string()}, env, log_);
        ASSERT_TRUE(poll_until([&] { return game_running(); }, 10s)) << file_text(log_);
        ASSERT_TRUE(poll_until([&] { return dosbox_left(); }, 10s)) << file_text(log_);
        ASSERT_EQ(::kill(process_in(work_, "trkedit-headles"), signal), 0);
        EXPECT_EQ(headless.wait_exit(10s), 128 + signal) << file_text(log_);
        expect_nothing_left();
    }
}

// SIGKILL leaves the editor no way to end the game itself: the game goes
// with it all the same.
TEST_F(RunCleanup, AHeadlessEditorKilledOutrightTakesTheGameWithIt) {
    ASSERT_FALSE(dosbox_.empty()) << "dosbox is not installed (make deps installs it)";
    auto env = environment("");
    env.emplace_back("SDL_VIDEODRIVER", "dummy");
    Process headless({TRKEDIT_HEADLESS_PATH, "--keys", "<Alt-R>", (work_ / "desert.trk").string()}, env, log_);
    ASSERT_TRUE(poll_until([&] { return dosbox_left(); }, 10s)) << file_text(log_);
    ASSERT_EQ(::kill(process_in(work_, "trkedit-headles"), SIGKILL), 0);
    EXPECT_EQ(headless.wait_exit(10s), 128 + SIGKILL) << file_text(log_);
    EXPECT_TRUE(poll_until([&] { return !dosbox_left(); }, 3s)) << "DOSBox outlived the editor";
}

// An editor killed outright (SIGKILL leaves it no way to clean up) leaves its
// run directory; the next start takes it away, and only it.
TEST_F(RunCleanup, AStartRemovesTheRunDirectoriesOfEditorsThatAreGone) {
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const std::string stale = "trkedit-run-" + std::to_string(gone) + "-abc123";
    const std::string alive = "trkedit-run-" + std::to_string(::getpid()) + "-abc123";
    for (const std::string& name : {stale, alive}) {
        fs::create_directories(runs_ / name / "GAME");
    }
    // Without a terminal it starts and ends at once.
    Process trkedit({TRKEDIT_PATH, (work_ / "desert.trk").string()}, environment(""), log_);
    EXPECT_EQ(trkedit.wait_exit(10s), 1) << file_text(log_);
    EXPECT_EQ(test_support::names_in(runs_), std::vector<std::string>{alive});
}

#ifdef TRKEDIT_WINDOW_PATH

// Xlib ends the program through exit() when its server goes away, from
// inside the wait for the game.
TEST_F(RunCleanup, TheXServerGoneDuringTheGameEndsItAndRemovesItsDirectory) {
    ASSERT_FALSE(dosbox_.empty()) << "dosbox is not installed (make deps installs it)";
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (find_program(tool).empty()) {
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        }
    }
    std::optional<XDisplay> x(std::in_place, dir_.path() / "x-log");
    ASSERT_FALSE(x->display().empty());
    Process window({TRKEDIT_WINDOW_PATH, (work_ / "desert.trk").string()}, environment(x->display()), log_);
    const std::string xdotool = find_program("xdotool").string();
    std::optional<std::string> found;
    ASSERT_TRUE(poll_until([&] {
        found = x->output_of({xdotool, "search", "--onlyvisible", "--class", "trkedit"});
        return found && !found->empty();
    }, 20s)) << file_text(log_);
    const std::string id = found->substr(0, found->find('\n'));
    ASSERT_TRUE(poll_until([&] {
        return x->run({xdotool, "windowfocus", "--sync", id}) == 0 && x->run({xdotool, "key", "alt+r"}) == 0 &&
               poll_until([&] { return dosbox_left(); }, 2s);
    }, 20s)) << file_text(log_);
    x.reset();
    EXPECT_TRUE(window.wait_exit(10s).has_value()) << file_text(log_);
    expect_nothing_left();
}

#endif

}  // namespace
