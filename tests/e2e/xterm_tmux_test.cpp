// trkedit in tmux in a stock xterm, both as they come, keys typed by xdotool
// as a keyboard types them: xterm sends Alt as an 8-bit meta character there,
// which tmux passes on as a character, so Esc and then the letter is how Alt
// reaches the editor. The letter typed once the editor has read the Esc that
// tmux handed on alone, Esc then S saves and Esc then X quits.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include <unistd.h>

#include "process_in.hpp"
#include "support/temp_dir.hpp"
#include "x_display.hpp"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Runs in the xterm: the editor in a tmux of its own, with no settings.
constexpr const char* wrapper = R"(#!/bin/bash
cd "$1" || exit 1
env -u TMUX tmux -S "$1/socket" -f /dev/null new-session "$2" fresh
touch done
)";

// The terminal the process reads is raw: trkedit has taken it.
bool reads_a_raw_terminal(pid_t pid) {
    std::error_code error;
    const fs::path tty = fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/0", error);
    return !error && terminal_is_raw(tty);
}

TEST(TrkeditInTmuxInXterm, EscThenALetterIsAltWhereAltArrivesAsACharacter) {
    for (const char* tool : {"Xvfb", "xterm", "xdotool", "tmux"}) {
        if (find_program(tool).empty()) {
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        }
    }
    test_support::TempDir dir;
    const fs::path log = dir.path() / "x.log";
    const auto story = [&] { return "\n--- X server, xterm, tmux and xdotool:\n" + test_support::file_text(log); };
    XDisplay x(log);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start" << story();
    std::ofstream(dir.path() / "run-trkedit") << wrapper;

    const std::string title = "trkedit-tmux-e2e-" + std::to_string(::getpid());
    // A UTF-8 locale, in which a stock xterm sends Alt-s as U+00F3.
    Process xterm({find_program("xterm").string(), "-T", title, "-geometry", "80x32", "-e", "/bin/bash",
                   (dir.path() / "run-trkedit").string(), dir.path().string(), TRKEDIT_PATH},
                  {{"DISPLAY", x.display()}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}}, log);
    const std::string xdotool = find_program("xdotool").string();
    const auto found = x.output_of({xdotool, "search", "--sync", "--onlyvisible", "--name", title});
    ASSERT_TRUE(found && !found->empty()) << "no xterm window" << story();
    const std::string window = found->substr(0, found->find('\n'));
    ASSERT_TRUE(poll_until([&] { return x.run({xdotool, "windowfocus", "--sync", window}) == 0; }, 20s)) << story();
    pid_t editor = -1;
    ASSERT_TRUE(poll_until(
        [&] {
            editor = process_in(dir.path(), "trkedit");
            return editor > 0 && reads_a_raw_terminal(editor);
        },
        20s))
        << "trkedit never started in tmux" << story();

    // Waits until the editor has read what was typed since it had read `before`.
    const auto read_since = [&](long long before) {
        return poll_until([&] { return bytes_read(editor) > before; }, 20s);
    };

    // Alt-S itself arrives as the character ó: typed, not a save.
    const fs::path saved = dir.path() / "FRESH.TRK";
    long long before = bytes_read(editor);
    ASSERT_EQ(x.run({xdotool, "key", "alt+s"}), 0) << story();
    ASSERT_TRUE(read_since(before)) << "Alt-S never reached the editor" << story();
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(fs::exists(saved)) << "Alt-S reached the editor: the test no longer shows the 8-bit meta case";
    // tmux waits half a second for what follows an Esc, then hands it on
    // alone; the letter goes once the editor has read it, well within the
    // editor's wait for a letter, however slowly tmux and the editor run.
    const auto esc_then = [&](const char* letter) {
        before = bytes_read(editor);
        ASSERT_EQ(x.run({xdotool, "key", "Escape"}), 0) << story();
        ASSERT_TRUE(read_since(before)) << "tmux never handed the Esc on" << story();
        ASSERT_EQ(x.run({xdotool, "key", letter}), 0) << story();
    };
    esc_then("s");
    EXPECT_TRUE(poll_until([&] { return fs::exists(saved) && fs::file_size(saved) == 1802; }, 20s))
        << "Esc, then S saved nothing" << story();
    esc_then("x");
    EXPECT_TRUE(poll_until([&] { return fs::exists(dir.path() / "done"); }, 20s)) << "Esc, then X did not quit" << story();
}

}  // namespace
