// trkedit in a real terminal while the game runs, and when a signal ends it:
// the DOS game under DOSBox with its result in the status cells and the
// terminal given back as it was; a game that ignores SIGTERM cannot hold on
// to the unsaved track; every signal that ends the editor leaves the track
// in a rescue track, the terminal as it was and the status 128 + the signal;
// SIGINT among them when another process sends it, for only a Ctrl-C typed
// at the terminal is the key Ctrl-Break.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "support/dos_game.hpp"
#include "support/temp_dir.hpp"
#include "desert_edit.hpp"
#include "process_in.hpp"
#include "terminal_keys.hpp"
#include "vterm_harness.hpp"

namespace {

using namespace e2e;
using namespace e2e::keys;
using test_support::file_bytes;
using test_support::file_text;
namespace fs = std::filesystem;

class GameAndSignals : public testing::Test {
protected:
    GameAndSignals() { fs::copy_file(fs::path(EXAMPLES_DIR) / "desert.trk", dir_.path() / "desert.trk"); }

    // trkedit in a shell that records the terminal's modes before and after
    // it, leaving the signals to it.
    VtermSession& start(const std::string& arguments, std::vector<std::pair<std::string, std::string>> env = {}) {
        SessionOptions options;
        options.directory = dir_.path();
        options.rows = 31;  // a row below the page for the waiting line
        options.command = {"/bin/sh", "-c",
                           std::string("trap '' INT TERM HUP; stty -g >before; '") + TRKEDIT_PATH + "' " + arguments +
                               "; echo $? >status; stty -g >after"};
        options.environment = std::move(env);
        session_.emplace(options);
        return *session_;
    }
    // The editor's own exit status, once the shell has it.
    std::string status() {
        session_->wait_exit();
        return file_text(dir_.path() / "status");
    }
    void expect_terminal_as_it_was(const std::string& how) {
        const std::string before = file_text(dir_.path() / "before");
        ASSERT_FALSE(before.empty()) << how;
        EXPECT_EQ(file_text(dir_.path() / "after"), before) << how;
        const std::string& out = session_->output();
        EXPECT_GT(out.rfind("\x1b[?1049l"), out.rfind("\x1b[?1049h")) << how;
    }
    // The editor's process, under the shell that records the terminal.
    pid_t editor_pid() const { return process_in(dir_.path(), "trkedit"); }

    test_support::TempDir dir_;
    std::optional<VtermSession> session_;
};

TEST_F(GameAndSignals, AltRPlaysTheDosGameUnderDosboxAndTheTerminalStaysTheEditors) {
    const std::string dosbox = test_support::dosbox_directory();
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    test_support::write_file(dir_.path() / "zv.com", test_support::errorlevel_program(7));
    VtermSession& t = start("desert", {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                                       {"PATH", dosbox + ":/usr/bin:/bin"}});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    t.send(alt_r);
    ASSERT_TRUE(t.wait_for_text(29, " ERROR 7  ", 10000ms)) << t.screen_text();
    EXPECT_NE(t.output().find("The game runs in its own window"), std::string::npos);
    // The line goes once the editor takes keys again, and the page is whole.
    t.send("\x1b[C");
    EXPECT_TRUE(t.wait_until([&] { return t.row_text(30).find("The game") == std::string::npos; }))
        << t.screen_text();
    EXPECT_EQ(t.text(0, 30, 10), "F:DESERT  ");
    t.send(alt_x);
    EXPECT_EQ(status(), "0\n");
    expect_terminal_as_it_was("Alt-X after the game");
    EXPECT_EQ(t.output().find("could not be run"), std::string::npos);
}

TEST_F(GameAndSignals, WithoutDosboxTheReasonFollowsTheEditorOnStandardError) {
    test_support::write_file(dir_.path() / "zv.com", test_support::errorlevel_program(7));
    VtermSession& t = start("desert", {{"PATH", "/nonexistent"}});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    t.send(alt_r);
    ASSERT_TRUE(t.wait_for_text(29, "CANNOT RUN")) << t.screen_text();
    t.send(alt_x);
    EXPECT_EQ(status(), "0\n");
    const std::string& out = t.output();
    const auto told = out.find("trkedit: the game could not be run: DOSBox is not installed");
    ASSERT_NE(told, std::string::npos) << out;
    EXPECT_GT(told, out.rfind("\x1b[?1049l"));
    EXPECT_EQ(out.find("could not be run", told + 20), std::string::npos) << "told once";
}

// The game has the terminal and ignores SIGTERM; the editor keeps the track
// at once, asks the game to end, ends it after the grace, and ends itself.
TEST_F(GameAndSignals, ASigtermWhileAGameThatIgnoresItRunsKeepsTheTrackAtOnce) {
    // The game's own process id, which exec keeps.
    test_support::write_file(dir_.path() / "zv.com",
                             "#!/bin/sh\ntrap '' TERM\necho $$ > started.tmp\nmv started.tmp started\nexec sleep 30\n",
                             fs::perms(0755));
    VtermSession& t = start("desert");
    edit_desert(t);
    t.send(alt_r);
    ASSERT_TRUE(t.wait_until([&] { return fs::exists(dir_.path() / "started"); })) << t.screen_text();
    const std::string game = test_support::file_text(dir_.path() / "started");
    const fs::path game_stat = fs::path("/proc") / game.substr(0, game.find('\n')) / "stat";
    t.signal(SIGTERM);
    ASSERT_TRUE(t.wait_until([&] { return fs::exists(dir_.path() / "RESCUE.TRK"); }, 10s));
    // Kept first: the game, which ignores SIGTERM, still runs (not yet ended
    // after its grace, not a zombie waiting to be reaped).
    const std::string stat = test_support::file_text(game_stat);
    EXPECT_NE(stat.find(") S "), std::string::npos) << "the game was ended before the track was kept: " << stat;
    EXPECT_EQ(status(), std::to_string(128 + SIGTERM) + "\n");
    EXPECT_EQ(fs::file_size(dir_.path() / "RESCUE.TRK"), 1802u);
    expect_terminal_as_it_was("SIGTERM during the game");
    // The game was ended on purpose: no complaint about it follows.
    EXPECT_EQ(t.output().find("could not be run"), std::string::npos);
    EXPECT_NE(t.output().find("kept in RESCUE.TRK"), std::string::npos);
}

// While a game has the terminal, a Ctrl-C typed is the game's; an interrupt
// another process sends to the editor is a stop like SIGTERM.
TEST_F(GameAndSignals, AnInterruptSentWhileTheGameRunsStopsTheEditorAndTheGame) {
    test_support::write_file(dir_.path() / "zv.com", "#!/bin/sh\n: > started\nexec sleep 30\n", fs::perms(0755));
    VtermSession& t = start("desert");
    edit_desert(t);
    t.send(alt_r);
    ASSERT_TRUE(t.wait_until([&] { return fs::exists(dir_.path() / "started"); })) << t.screen_text();
    const pid_t editor = editor_pid();
    ASSERT_GT(editor, 0);
    ASSERT_EQ(::kill(editor, SIGINT), 0);
    EXPECT_EQ(status(), std::to_string(128 + SIGINT) + "\n");
    EXPECT_EQ(fs::file_size(dir_.path() / "RESCUE.TRK"), 1802u);
    expect_terminal_as_it_was("SIGINT sent during the game");
}

TEST_F(GameAndSignals, EverySignalThatEndsTheEditorKeepsTheTrackAndGivesTheTerminalBack) {
    for (const int signal : {SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGVTALRM, SIGRTMIN + 2}) {
        const std::string how = "signal " + std::to_string(signal);
        fs::remove(dir_.path() / "RESCUE.TRK");
        VtermSession& t = start("desert");
        edit_desert(t);
        // The shell would die of most of these: the signal goes to the editor alone.
        const pid_t editor = editor_pid();
        ASSERT_GT(editor, 0) << how;
        ASSERT_EQ(::kill(editor, signal), 0) << how;
        EXPECT_EQ(status(), std::to_string(128 + signal) + "\n") << how;
        EXPECT_EQ(fs::file_size(dir_.path() / "RESCUE.TRK"), 1802u) << how;
        expect_terminal_as_it_was(how);
    }
}

}  // namespace
