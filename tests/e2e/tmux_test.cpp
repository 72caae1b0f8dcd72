// trkedit inside tmux, as the README sets tmux up, inside a terminal that
// sends keys as xterm does: Ctrl-Enter in modifyOtherKeys' form reaches the
// editor through tmux, and Esc then a letter typed a moment later is Alt,
// even after tmux has waited for the Esc and handed it on alone.

#include <gtest/gtest.h>

#include <fstream>

#include "process_in.hpp"
#include "support/temp_dir.hpp"
#include "terminal_keys.hpp"
#include "vterm_harness.hpp"
#include "x_display.hpp"

namespace {

using namespace e2e;
using namespace e2e::keys;
namespace fs = std::filesystem;

// The README's lines; the rest as tmux comes.
constexpr const char* readme_settings =
    "set -s extended-keys on\n"
    "set -as terminal-features 'xterm*:extkeys'\n";

class TrkeditInTmux : public testing::Test {
protected:
    void SetUp() override {
        if (find_program("tmux").empty()) {
            GTEST_SKIP() << "tmux is not installed (scripts/install-deps.sh installs it)";
        }
        for (const auto& entry : fs::directory_iterator(EXAMPLES_DIR)) {
            if (entry.path().extension() == ".trk") {
                fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
            }
        }
        std::ofstream(dir_.path() / "tmux.conf") << readme_settings;
    }

    VtermSession& start(const std::vector<std::string>& arguments) {
        SessionOptions options;
        options.directory = dir_.path();
        // A server of the test's own (its socket in the directory), never one
        // the test itself may run in.
        options.command = {"/usr/bin/env", "-u", "TMUX", find_program("tmux").string(), "-u",
                           "-S", (dir_.path() / "socket").string(), "-f", (dir_.path() / "tmux.conf").string(),
                           "new-session", TRKEDIT_PATH};
        options.command.insert(options.command.end(), arguments.begin(), arguments.end());
        options.rows = 31;  // the page and tmux's status line
        options.environment = {{"LANG", "C.UTF-8"}};
        session_.emplace(options);
        return *session_;
    }

    void quit() {
        session_->send(alt_x);
        EXPECT_EQ(session_->wait_exit(), 0) << session_->screen_text();
    }

    test_support::TempDir dir_;
    std::optional<VtermSession> session_;
};

TEST_F(TrkeditInTmux, CtrlEnterInModifyOtherKeysFormLoadsTheListedName) {
    VtermSession& t = start({});
    ASSERT_TRUE(t.wait_for_text(0, "ALPINE   CITY     COUNTRY  DESERT")) << t.screen_text();
    // Set so, tmux asks the terminal for modifyOtherKeys; without, xterm
    // would send Ctrl-Enter as Enter. It may ask after drawing the pane.
    EXPECT_TRUE(t.wait_until([&] { return t.output().find("\x1b[>4;") != std::string::npos; }));
    t.send(std::string("9") + right);  // onto "CITY"
    // What xterm sends for Ctrl-Enter once tmux has asked it for modifyOtherKeys.
    t.send("\x1b[27;5;13~");
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    EXPECT_EQ(t.text(0, 30, 10), "F:CITY    ");
    quit();
}

TEST_F(TrkeditInTmux, EscThenSTypedAfterTmuxHandedTheEscOnSaves) {
    VtermSession& t = start({"desert"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    t.send(std::string("9") + down + "31" + right + ctrl_j + "27" + left + "\r");  // a piece picked and placed
    ASSERT_TRUE(t.wait_for_text(29, "MODIFIED")) << t.screen_text();
    // The S goes once the editor has read the Esc that tmux, past its own
    // wait for what follows an Esc (escape-time), handed on alone.
    const pid_t editor = process_in(dir_.path(), "trkedit");
    ASSERT_GT(editor, 0);
    const long long before = bytes_read(editor);
    t.send("\x1b");
    ASSERT_TRUE(t.wait_until([&] { return bytes_read(editor) > before; }, 20s)) << "tmux never handed the Esc on";
    t.send("s");
    ASSERT_TRUE(t.wait_for_text(29, "SAVED")) << t.screen_text();
    quit();
}

}  // namespace
