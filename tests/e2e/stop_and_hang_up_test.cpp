// trkedit as a job of a shell with job control: stopped, the shell gets its
// terminal back in its own modes on the main screen, and `fg` brings the
// page back whole; a terminal that hangs up under it (its end closed, so
// that reads give end of file) ends it with the unsaved track kept. (A fatal
// signal: failing_editor_test.cpp.) Every wait is for what the terminal
// shows, a file or the process's state.

#include <gtest/gtest.h>

#include <csignal>

#include "support/temp_dir.hpp"
#include "support/track_bytes.hpp"
#include "desert_edit.hpp"
#include "process_in.hpp"
#include "terminal_keys.hpp"
#include "vterm_harness.hpp"

namespace {

using namespace e2e;
using namespace e2e::keys;
using test_support::element_offset;
using test_support::file_bytes;
using test_support::file_text;
namespace fs = std::filesystem;

class StopAndHangUp : public testing::Test {
protected:
    StopAndHangUp() {
        fs::copy_file(fs::path(EXAMPLES_DIR) / "desert.trk", dir_.path() / "desert.trk");
        original_ = file_bytes(dir_.path() / "desert.trk");
    }

    VtermSession& start(std::vector<std::string> command) {
        SessionOptions options;
        options.directory = dir_.path();
        options.command = std::move(command);
        // dash, as Debian's /bin/sh, reads no start file with ENV empty.
        options.environment = {{"PS1", "sh> "}, {"ENV", ""}};
        session_.emplace(options);
        return *session_;
    }
    // An interactive shell, which runs each command as a job of its own.
    VtermSession& start_shell() {
        VtermSession& t = start({"/bin/sh", "-i"});
        EXPECT_TRUE(t.wait_for_screen_text("sh> ")) << t.screen_text();
        return t;
    }
    // A shell command typed at the prompt, and its end waited for: the file it
    // writes last.
    void run_at_prompt(const std::string& command, const std::string& writes) {
        fs::remove(dir_.path() / writes);
        session_->send(command + "\n");
        ASSERT_TRUE(session_->wait_until([&] {
            const std::string text = file_text(dir_.path() / writes);
            return !text.empty() && text.back() == '\n';
        })) << command << "\n" << session_->screen_text();
    }
    pid_t editor_pid() const { return process_in(dir_.path(), "trkedit"); }
    std::string editor_command() const { return std::string("'") + TRKEDIT_PATH + "' desert"; }

    test_support::TempDir dir_;
    std::vector<std::uint8_t> original_;
    std::optional<VtermSession> session_;
};

// However it is stopped, `fg` continues it and the page comes back whole,
// with what the shell wrote meanwhile gone; stopped by Ctrl-Z or a SIGTSTP,
// which it sees, it gives the shell the terminal in its own modes and its
// main screen first. A SIGSTOP it cannot see: only the continue is its own.
TEST_F(StopAndHangUp, AStoppedEditorGivesTheTerminalBackAndFgBringsThePageBack) {
    struct Case {
        const char* how;
        const char* keys;
        int signal;
        bool seen;
    };
    const Case cases[] = {
        {"Ctrl-Z", "\x1a", 0, true},
        {"SIGTSTP", "", SIGTSTP, true},
        {"SIGSTOP", "", SIGSTOP, false},
    };
    for (const Case& c : cases) {
        fs::copy_file(fs::path(EXAMPLES_DIR) / "desert.trk", dir_.path() / "desert.trk",
                      fs::copy_options::overwrite_existing);
        VtermSession& t = start_shell();
        run_at_prompt("stty -g >before", "before");
        t.send(editor_command() + "\n");
        edit_desert(t);
        const pid_t editor = editor_pid();
        ASSERT_GT(editor, 0) << c.how;

        t.send(c.keys);
        if (c.signal != 0) {
            ASSERT_EQ(::kill(editor, c.signal), 0) << c.how;
        }
        ASSERT_TRUE(t.wait_until([&] { return process_state(editor) == 'T'; })) << c.how << t.screen_text();
        ASSERT_TRUE(t.wait_for_screen_text("Stopped")) << c.how << t.screen_text();
        if (c.seen) {
            // The main screen back and every mode the editor set undone
            // before it stopped.
            const std::string& out = t.output();
            for (const char* undone : {"\x1b[?1000l", "\x1b[?1006l", "\x1b[?25h", "\x1b[?1049l"}) {
                EXPECT_GT(out.rfind(undone), out.rfind("\x1b[?1049h")) << c.how << " " << undone + 1;
            }
            EXPECT_EQ(t.screen_text().find("LOADED"), std::string::npos) << c.how << t.screen_text();
            run_at_prompt("stty -g >during", "during");
            EXPECT_EQ(file_text(dir_.path() / "during"), file_text(dir_.path() / "before")) << c.how;
        }

        const std::size_t before_fg = t.output().size();
        t.send("fg\n");
        ASSERT_TRUE(t.wait_until([&] {
            return t.text(29, 30, 10) == "MODIFIED !" && t.text(0, 30, 8) == "F:DESERT" && t.cell(14, 12).text == "┐" &&
                   t.screen_text().find("sh>") == std::string::npos;
        })) << c.how << t.screen_text();
        EXPECT_NE(t.output().find("\x1b[?1049h", before_fg), std::string::npos) << c.how;
        EXPECT_NE(process_state(editor), 'T') << c.how;

        // Its keys work again, and the edit made before the stop is saved.
        t.send(alt_s);
        ASSERT_TRUE(t.wait_for_text(29, "SAVED")) << c.how << t.screen_text();
        EXPECT_EQ(file_bytes(dir_.path() / "desert.trk")[element_offset(12, 14)], 7) << c.how;
        t.send(alt_x);
        ASSERT_TRUE(t.wait_until([&] { return process_state(editor) == '\0'; })) << c.how << t.screen_text();
        run_at_prompt("stty -g >after", "after");
        EXPECT_EQ(file_text(dir_.path() / "after"), file_text(dir_.path() / "before")) << c.how;
        t.send("exit\n");
        EXPECT_EQ(t.wait_exit(), 0) << c.how;
    }
}

// The shell, the session's leader, takes the hang-up's SIGHUP and ignores it:
// the editor learns of the hang-up only from its reads.
TEST_F(StopAndHangUp, ATerminalThatHangsUpUnderTheEditorEndsItWithTheTrackKept) {
    VtermSession& t = start({"/bin/sh", "-c", "trap '' HUP; " + editor_command() + "; echo $? >status"});
    edit_desert(t);
    const pid_t editor = editor_pid();
    ASSERT_GT(editor, 0);
    t.hang_up();
    ASSERT_TRUE(t.wait_exit().has_value());
    EXPECT_EQ(file_text(dir_.path() / "status"), "0\n");
    EXPECT_EQ(process_state(editor), '\0');
    const std::vector<std::uint8_t> rescued = file_bytes(dir_.path() / "RESCUE.TRK");
    ASSERT_EQ(rescued.size(), 1802u);
    EXPECT_EQ(rescued[element_offset(12, 14)], 7);  // the placed ┐
    EXPECT_EQ(file_bytes(dir_.path() / "desert.trk"), original_);
}

}  // namespace
