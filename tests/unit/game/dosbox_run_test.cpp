// The game as a DOS program under DOSBox: its errorlevel in the status cells,
// its own directory as drive C:, nothing written into the track directory,
// the track untouched, the private directory gone afterwards, and every way
// it cannot run told in plain words.

#include <chrono>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "files/run_game.hpp"
#include "game_fixture.hpp"
#include "platform/dos/dosbox_run.hpp"
#include "platform/dos/run_outcome.hpp"
#include "track/track_image.hpp"

namespace game_test {
namespace {

using DosGame = GameTest;

TEST_F(DosGame, EachErrorlevelReachesTheStatusCellsAndNothingElseChanges) {
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    track_file("alpha.trk", 1);
    track::set_element(e.track, 3, 3, 6);
    const auto image = e.track.bytes;
    const struct {
        std::uint8_t level;
        std::string_view status;
    } runs[] = {{7, " ERROR 7  "}, {0, "RETURN OK"}, {255, " ERROR 255"}, {12, " ERROR 12 "}};
    for (const auto& run : runs) {
        test_support::write_file(dir / "zv.com", errorlevel_program(run.level));
        const auto before = track_directory();
        // Column 39 holds a mark that only a ten-character message covers.
        const auto last = display::cell_offset(39, 29);
        display::set_page_byte(e, last, 'Z');

        files::run_game(e);

        EXPECT_EQ(test_support::status_cells(e).substr(0, run.status.size()), run.status) << int(run.level);
        if (run.status.size() == 9) {
            EXPECT_EQ(display::page_byte(e, last), 'Z');
        }
        EXPECT_EQ(track_directory(), before) << int(run.level);
        EXPECT_EQ(e.track.bytes, image) << int(run.level);
        EXPECT_TRUE(test_support::names_in(private_root.path()).empty()) << int(run.level);
        EXPECT_EQ(dos.last_run_failure(), "");
    }
}

// The DOS program opens MARK.TXT in its current directory: errorlevel 5 when
// it is there, 9 when not.
using std::string_view_literals::operator""sv;
constexpr std::string_view opens_mark =
    "\xb4\x3d\xb0\x00\xba\x15\x01\xcd\x21\x72\x05\xb8\x05\x4c\xcd\x21\xb8\x09\x4c\xcd\x21"
    "MARK.TXT\0"sv;

TEST_F(DosGame, FoundOnlyAlongPathItRunsInItsOwnDirectory) {
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "games");
    test_support::write_file(dir / "games" / "ZV.COM", std::string(opens_mark));
    test_support::write_file(dir / "games" / "MARK.TXT", "here");
    const ScopedEnv search("PATH", (dir / "empty").string() + ":" + (dir / "games").string() + ":" + dosbox);
    EXPECT_EQ(dos.run_program("zv.com"), 5);
    fs::remove(dir / "games" / "MARK.TXT");
    EXPECT_EQ(dos.run_program("zv.com"), 9);
}

struct CannotRunCase {
    const char* what;
    std::optional<std::string> video_driver;  // nothing: unset
    bool with_dosbox;
    const char* reason;
    friend void PrintTo(const CannotRunCase& c, std::ostream* os) { *os << c.what; }
};

class DosGameCannotRun : public GameTest, public ::testing::WithParamInterface<CannotRunCase> {};

TEST_P(DosGameCannotRun, ShowsCannotRunAndKeepsTheReason) {
    const CannotRunCase& c = GetParam();
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    test_support::write_file(dir / "zv.com", errorlevel_program(7));
    const ScopedEnv driver("SDL_VIDEODRIVER", c.video_driver);
    const ScopedEnv display("DISPLAY", std::nullopt);
    const ScopedEnv search("PATH", c.with_dosbox ? dosbox : "/nonexistent");
    files::run_game(e);
    EXPECT_EQ(test_support::status_cells(e), "CANNOT RUN");
    // The set-up after the run may fail its own calls (no font here): the
    // run's reason is kept apart from theirs.
    EXPECT_NE(dos.last_run_failure().find(c.reason), std::string::npos) << dos.last_run_failure();
    EXPECT_TRUE(test_support::names_in(private_root.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, DosGameCannotRun,
    ::testing::Values(
        CannotRunCase{"dosbox_missing_from_path", "dummy", false, "DOSBox is not installed"},
        CannotRunCase{"no_display_at_all", std::nullopt, true, "DOSBox has no display"},
        // SDL 1.2 has no such driver: DOSBox cannot open a window and says so.
        CannotRunCase{"a_window_dosbox_cannot_open", "offscreen", true,
                      "DOSBox has no display: it could not open its window"}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

TEST_F(GameTest, ATmpdirDosboxCannotMountIsAReasonNotAHalfRun) {
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    test_support::write_file(dir / "zv.com", errorlevel_program(7));
    const fs::path quoted = private_root.path() / "say \"when\"";
    fs::create_directories(quoted);
    const ScopedEnv quoted_tmpdir("TMPDIR", quoted.string());
    files::run_game(e);
    EXPECT_EQ(test_support::status_cells(e), "CANNOT RUN");
    EXPECT_NE(dos.last_run_failure().find("TMPDIR holds characters DOSBox could read as commands"), std::string::npos) << dos.last_run_failure();
    EXPECT_TRUE(test_support::names_in(quoted).empty());
}

// Tells the runner at once that the editor must stop, and notes what the
// stop hook saw.
class StoppingFrontEnd final : public platform::FrontEnd {
public:
    void pump(bool) override {}
    void suspend() override {}
    void resume() override {}
    std::optional<platform::ProgramWait> wait_for_program(int, platform::ProgramScreen screen) override {
        screens.push_back(screen);
        return platform::ProgramWait::stop_requested;
    }
    std::vector<platform::ProgramScreen> screens;
};

TEST_F(DosGame, ToldToStopTheHookRunsWhileTheGameStillRunsAndTheGameIsEnded) {
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    test_support::write_file(dir / "zv.com", "\xeb\xfe"sv);  // jmp $: runs until it is ended
    StoppingFrontEnd front_end;
    dos.set_front_end(&front_end);
    int hooks = 0;
    bool still_running = false;
    dos.set_stop_hook([&] {
        ++hooks;
        still_running = !test_support::names_in(private_root.path()).empty();
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(dos.run_program("zv.com"), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(still_running);
    EXPECT_EQ(front_end.screens, std::vector<platform::ProgramScreen>{platform::ProgramScreen::own_window});
    EXPECT_EQ(dos.failure_reason(), platform::dos::ended_by_stop);
    EXPECT_TRUE(test_support::names_in(private_root.path()).empty());
}

TEST(Errorlevel, TheNumberTheBatchWroteAndNothingElse) {
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"0 \r\n", 0}, {"7\r\n", 7}, {"255 \r\n", 255}, {"12", 12},
        {"", std::nullopt}, {"256\r\n", std::nullopt}, {"x7", std::nullopt}, {"1000", std::nullopt},
    };
    for (const auto& [text, level] : cases) {
        EXPECT_EQ(platform::dos::parse_errorlevel(text), level) << text;
    }
}

}  // namespace
}  // namespace game_test
