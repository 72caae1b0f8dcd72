// trkedit failing in a real terminal: an abort or a fault inside a save (the
// fsync a test library puts in its place) gives the terminal back and ends
// the editor as the failure would; a fatal signal another process sends is a
// request to stop, as SIGTERM is, and keeps the unsaved track. Each leaves
// the terminal in its modes and on its main screen, and the track's file as
// it was.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "support/sanitized_build.hpp"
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
using test_support::faults_end_by_signal;
using test_support::file_bytes;
using test_support::file_text;
namespace fs = std::filesystem;

struct Case {
    const char* how;
    const char* in_fsync;  // TRKEDIT_TEST_FSYNC: the failure comes with Alt-S
    int sent;              // else the signal another process sends the editor
    bool queued;           // with sigqueue() rather than kill()
    int ends_by;           // the signal that ends it; 0 when a sanitizer may end it
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.how; }

class FailingEditor : public testing::TestWithParam<Case> {};

TEST_P(FailingEditor, GivesTheTerminalBackAndEnds) {
    const Case& c = GetParam();
    const test_support::TempDir dir;
    fs::copy_file(fs::path(EXAMPLES_DIR) / "desert.trk", dir.path() / "desert.trk");
    const std::vector<std::uint8_t> original = file_bytes(dir.path() / "desert.trk");
    SessionOptions options;
    options.directory = dir.path();
    options.command = {"/bin/sh", "-c",
                       std::string("trap '' INT TERM HUP; stty -g >before; '") + TRKEDIT_PATH +
                           "' desert; echo $? >status; stty -g >after"};
    if (c.in_fsync != nullptr) {
        // Under AddressSanitizer the library comes before its runtime, which
        // is told to let it, on top of the options the tests run with.
        const char* asan = std::getenv("ASAN_OPTIONS");
        options.environment = {{"LD_PRELOAD", FAILING_FSYNC_PATH},
                               {"TRKEDIT_TEST_FSYNC", c.in_fsync},
                               {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"}};
    }
    VtermSession t(options);
    ASSERT_NO_FATAL_FAILURE(edit_desert(t));
    if (c.in_fsync != nullptr) {
        t.send(alt_s);
    } else {
        const pid_t editor = process_in(dir.path(), "trkedit");
        ASSERT_GT(editor, 0);
        ASSERT_EQ(c.queued ? ::sigqueue(editor, c.sent, sigval{}) : ::kill(editor, c.sent), 0);
    }
    ASSERT_TRUE(t.wait_exit().has_value()) << t.screen_text();
    const std::string status = file_text(dir.path() / "status");
    if (c.ends_by != 0) {
        EXPECT_EQ(status, std::to_string(128 + c.ends_by) + "\n");
    } else {
        EXPECT_NE(status, "0\n");
    }
    const std::string before = file_text(dir.path() / "before");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(file_text(dir.path() / "after"), before);
    const std::string& out = t.output();
    for (const char* undone : {"\x1b[?1000l", "\x1b[?1006l", "\x1b[?25h", "\x1b[?1049l"}) {
        EXPECT_GT(out.rfind(undone), out.rfind("\x1b[?1049h")) << undone + 1;
    }
    EXPECT_EQ(file_bytes(dir.path() / "desert.trk"), original);
    if (c.sent != 0) {
        // Kept as SIGTERM keeps it, and said where.
        const std::vector<std::uint8_t> rescued = file_bytes(dir.path() / "RESCUE.TRK");
        ASSERT_EQ(rescued.size(), 1802u);
        EXPECT_EQ(rescued[element_offset(12, 14)], 7);  // the placed ┐
        EXPECT_NE(out.find("kept in RESCUE.TRK"), std::string::npos);
    } else {
        // Nothing is written after a failure of the editor's own.
        EXPECT_FALSE(fs::exists(dir.path() / "RESCUE.TRK"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingEditor,
    testing::Values(Case{"abort_in_a_save", "abort", 0, false, SIGABRT},
                    Case{"fault_in_a_save", "fault", 0, false, faults_end_by_signal ? SIGSEGV : 0},
                    // The editor's own handler, not a sanitizer's, takes a sent one.
                    Case{"SIGABRT_sent", nullptr, SIGABRT, false, SIGABRT},
                    Case{"SIGSEGV_sent", nullptr, SIGSEGV, false, SIGSEGV},
                    Case{"SIGBUS_sent", nullptr, SIGBUS, false, SIGBUS},
                    Case{"SIGFPE_queued", nullptr, SIGFPE, true, SIGFPE}),
    [](const testing::TestParamInfo<Case>& run) { return std::string(run.param.how); });

}  // namespace
