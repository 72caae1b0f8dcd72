// trkedit-window as a person meets it when things go wrong: no display at
// all, the X server gone, a hang-up. Whatever ends it, an unsaved track is
// kept in a rescue track. The track here differs from its file because the
// file changed on disk after the load, so no input is needed to make it so.

#include <gtest/gtest.h>

#include <csignal>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <fstream>
#include <memory>

#include "support/temp_dir.hpp"
#include "process_in.hpp"
#include "vterm_harness.hpp"
#include "x_display.hpp"

#ifdef TRKEDIT_WINDOW_PATH

namespace {

using namespace e2e;
using test_support::file_text;
namespace fs = std::filesystem;

class WindowSession : public testing::Test {
protected:
    WindowSession() {
        fs::copy_file(fs::path(EXAMPLES_DIR) / "desert.trk", dir_.path() / "desert.trk");
        original_ = file_text(dir_.path() / "desert.trk");
    }
    ~WindowSession() override {
        if (watch_ >= 0) {
            ::close(watch_);
        }
    }
    std::unique_ptr<Process> start(const std::vector<std::pair<std::string, std::string>>& environment) {
        // Told when the editor has read the track: its load at start-up.
        watch_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ::inotify_add_watch(watch_, (dir_.path() / "desert.trk").c_str(), IN_CLOSE_NOWRITE);
        return std::make_unique<Process>(std::vector<std::string>{TRKEDIT_WINDOW_PATH, (dir_.path() / "desert.trk").string()},
                                         environment, log_);
    }
    // The track in memory, as loaded, now differs from its file.
    void change_the_file_once_loaded() {
        struct pollfd read_once {watch_, POLLIN, 0};
        ASSERT_EQ(::poll(&read_once, 1, 10000), 1) << file_text(log_);
        ASSERT_TRUE(poll_until([&] { return editor_pid() > 0; }, 5s)) << file_text(log_);
        std::string changed = original_;
        changed[0] = static_cast<char>(changed[0] ^ 1);
        std::ofstream(dir_.path() / "desert.trk", std::ios::binary) << changed;
    }
    pid_t editor_pid() const { return process_in(dir_.path(), "trkedit-window"); }
    void expect_rescued() {
        EXPECT_EQ(file_text(dir_.path() / "RESCUE.TRK"), original_) << file_text(log_);
        // The track was named with its directory, and so is the rescue.
        EXPECT_NE(file_text(log_).find("kept in " + (dir_.path() / "RESCUE.TRK").string()), std::string::npos)
            << file_text(log_);
    }

    int watch_ = -1;
    test_support::TempDir dir_;
    fs::path log_ = dir_.path() / "log";
    std::string original_;
};

TEST_F(WindowSession, WithoutADisplayItSaysSoInOneLine) {
    auto window = start({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    ASSERT_EQ(window->wait_exit(10s), 1);
    const std::string log = file_text(log_);
    EXPECT_NE(log.find("trkedit-window: cannot open a window: no display\n"), std::string::npos) << log;
}

TEST_F(WindowSession, AHangUpKeepsTheTrackAndEndsWith129) {
    auto window = start({{"SDL_VIDEODRIVER", "dummy"}});
    change_the_file_once_loaded();
    ASSERT_EQ(::kill(editor_pid(), SIGHUP), 0);
    EXPECT_EQ(window->wait_exit(10s), 128 + SIGHUP);
    expect_rescued();
}

// Sent by another process, a fault's signal is a stop as SIGTERM is: nothing failed.
TEST_F(WindowSession, AFaultsSignalSentKeepsTheTrackAsSigtermDoes) {
    auto window = start({{"SDL_VIDEODRIVER", "dummy"}});
    change_the_file_once_loaded();
    ASSERT_EQ(::kill(editor_pid(), SIGSEGV), 0);
    EXPECT_EQ(window->wait_exit(10s), 128 + SIGSEGV);
    expect_rescued();
}

// Xlib ends the program through exit() when its server goes away.
TEST_F(WindowSession, TheXServerGoneKeepsTheTrack) {
    if (find_program("Xvfb").empty()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    }
    std::optional<XDisplay> x(std::in_place, dir_.path() / "x-log");
    ASSERT_FALSE(x->display().empty());
    auto window = start({{"DISPLAY", x->display()}, {"SDL_VIDEODRIVER", "x11"}});
    change_the_file_once_loaded();
    x.reset();
    EXPECT_TRUE(window->wait_exit(10s).has_value());
    expect_rescued();
}

}  // namespace

#endif
