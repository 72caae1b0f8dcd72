// trkedit in a real xterm, on an X server of the test's own, with keys typed
// by xdotool as a keyboard types them: Alt-S saves and Alt-X quits, and the
// terminal is left as it was, its tty modes and every xterm mode the editor
// sets (read back with DECRQM), the user's own Alt setting included.

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "support/temp_dir.hpp"
#include "x_display.hpp"

namespace {

using namespace e2e;
using test_support::file_text;
namespace fs = std::filesystem;

// Runs in the xterm: records the tty modes and the xterm modes the editor
// touches, runs trkedit, and records them again. `ready` is written just
// before trkedit starts, once the queries have had their answers.
constexpr const char* wrapper = R"(#!/bin/bash
cd "$1" || exit 1
modes() {
  local saved
  saved=$(stty -g)
  stty raw -echo
  for mode in 25 1000 1002 1006 1036 1039 1049; do
    printf '\033[?%s$p' "$mode" > /dev/tty
    IFS= read -r -d y -t 10 answer < /dev/tty || answer=none
    printf '%s %s\n' "$mode" "${answer#*;}"
  done
  stty "$saved"
}
stty -g > stty-before
modes > modes-before
tty > ready
"$2" fresh
echo $? > status
stty -g > stty-after
modes > modes-after
touch done
)";

struct XtermSetting {
    const char* name;
    std::vector<std::string> options;
    friend void PrintTo(const XtermSetting& setting, std::ostream* out) { *out << setting.name; }
};

class TrkeditInXterm : public testing::TestWithParam<XtermSetting> {};

TEST_P(TrkeditInXterm, AltSSavesAltXQuitsAndTheTerminalIsLeftAsItWas) {
    for (const char* tool : {"Xvfb", "xterm", "xdotool"}) {
        if (find_program(tool).empty()) {
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        }
    }
    test_support::TempDir dir;
    const fs::path log = dir.path() / "x.log";
    // What the programs said and what the wrapper recorded, for a failure.
    const auto story = [&] {
        std::string text = "\n--- X server, xterm and xdotool:\n" + file_text(log);
        for (const char* name : {"ready", "stty-before", "modes-before", "status", "stty-after", "modes-after"}) {
            text += std::string("--- ") + name + ":\n" + file_text(dir.path() / name);
        }
        return text;
    };
    XDisplay x(log);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start" << story();
    std::ofstream(dir.path() / "run-trkedit") << wrapper;

    const std::string title = "trkedit-e2e-" + std::to_string(::getpid()) + "-" + GetParam().name;
    std::vector<std::string> command = {find_program("xterm").string(), "-T", title, "-geometry", "80x32"};
    command.insert(command.end(), GetParam().options.begin(), GetParam().options.end());
    command.insert(command.end(), {"-e", "/bin/bash", (dir.path() / "run-trkedit").string(), dir.path().string(),
                                   TRKEDIT_PATH});
    // A UTF-8 locale, in which a stock xterm sends Alt-x as U+00F8.
    Process xterm(command, {{"DISPLAY", x.display()}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}}, log);

    const std::string xdotool = find_program("xdotool").string();
    // Only a window on the screen can take the focus (X answers BadMatch
    // before it is mapped), so the search waits for a visible one.
    const auto found = x.output_of({xdotool, "search", "--sync", "--onlyvisible", "--name", title});
    ASSERT_TRUE(found && !found->empty()) << "no xterm window" << story();
    const std::string window = found->substr(0, found->find('\n'));
    ASSERT_TRUE(poll_until([&] { return x.run({xdotool, "windowfocus", "--sync", window}) == 0; }, 20s)) << story();
    // The wrapper names its terminal in one line once its queries are done.
    fs::path tty;
    ASSERT_TRUE(poll_until(
        [&] {
            const std::string line = file_text(dir.path() / "ready");
            tty = line.substr(0, line.find('\n'));
            return line.ends_with('\n');
        },
        20s))
        << story();
    ASSERT_TRUE(poll_until([&] { return terminal_is_raw(tty); }, 20s)) << "trkedit never took " << tty << story();

    ASSERT_EQ(x.run({xdotool, "key", "alt+s"}), 0) << story();
    const fs::path saved = dir.path() / "FRESH.TRK";
    EXPECT_TRUE(poll_until([&] { return fs::exists(saved) && fs::file_size(saved) == 1802; }, 20s))
        << "Alt-S saved nothing" << story();
    ASSERT_EQ(x.run({xdotool, "key", "alt+x"}), 0) << story();
    ASSERT_TRUE(poll_until([&] { return fs::exists(dir.path() / "done"); }, 20s))
        << "Alt-X did not end trkedit" << story();

    EXPECT_EQ(file_text(dir.path() / "status"), "0\n") << story();
    EXPECT_FALSE(file_text(dir.path() / "stty-before").empty());
    EXPECT_EQ(file_text(dir.path() / "stty-after"), file_text(dir.path() / "stty-before"));
    const std::string modes = file_text(dir.path() / "modes-before");
    EXPECT_EQ(modes.find("none"), std::string::npos) << "xterm left a mode unanswered" << story();
    EXPECT_EQ(file_text(dir.path() / "modes-after"), modes) << story();
}

INSTANTIATE_TEST_SUITE_P(, TrkeditInXterm,
                         testing::Values(XtermSetting{"stock", {}},
                                         // A user whose xterm sends Esc for Alt already keeps it so.
                                         XtermSetting{"metaSendsEscape", {"-xrm", "XTerm*metaSendsEscape: true"}}),
                         [](const testing::TestParamInfo<XtermSetting>& param_info) { return param_info.param.name; });

}  // namespace
