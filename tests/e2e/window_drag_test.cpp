// trkedit-window on an X server of the test's own, the mouse moved and its
// buttons pressed with xdotool: a drag with the left button held places the
// picked element on every cell along the way, as it does in the terminal,
// and Alt-S saves what the same clicks give in a scripted run. Each step of
// the drag waits until the window shows that the editor has acted on that
// cell, read back from the X server, as a person waits to see it.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "support/temp_dir.hpp"
#include "window_pixels.hpp"
#include "x_display.hpp"

#if defined(TRKEDIT_WINDOW_PATH) && defined(TRKEDIT_WINDOW_PIXELS)

namespace {

using namespace e2e;
using test_support::file_bytes;
using test_support::file_text;
namespace fs = std::filesystem;

// A window of 640 by 480 has no room for the guide: the page alone, at its
// least scale, fills it. The picture is 640 by 350 (the editor's 30 rows of
// 11 lines on a 350-line VGA), shown 4:3, so a row takes 480/350 of its lines.
constexpr int window_w = 640;
constexpr int window_h = 480;
constexpr int picture_lines = 350;
constexpr int row_lines = 11;
constexpr int column_w = 16;

int first_y(int row) { return (row * row_lines * window_h + picture_lines - 1) / picture_lines; }
int centre_x(int column) { return column * column_w + column_w / 2; }
int centre_y(int row) { return (first_y(row) + first_y(row + 1)) / 2; }

std::uint32_t inverted(std::uint32_t rgb) { return ~rgb & 0xFFFFFFu; }

class WindowDrag : public testing::Test {
protected:
    WindowDrag() { fs::copy_file(fs::path(EXAMPLES_DIR) / "desert.trk", dir_.path() / "desert.trk"); }

    // The inside of a cell, clear of the lines it shares with its neighbours.
    std::vector<std::uint32_t> cell(int column, int row) const {
        const int top = first_y(row) + 1;
        return pixels_->read(column * column_w + 1, top, column_w - 2, first_y(row + 1) - 1 - top);
    }
    // The editor has acted on the cell once it shows neither what it showed
    // before nor that inverted, as the pointer over it shows it.
    bool acted_on(int column, int row, const std::vector<std::uint32_t>& before) const {
        const std::vector<std::uint32_t> now = cell(column, row);
        if (now.size() != before.size() || now.empty()) {
            return false;
        }
        bool same = true;
        bool same_inverted = true;
        for (std::size_t i = 0; i < now.size(); ++i) {
            same = same && now[i] == before[i];
            same_inverted = same_inverted && now[i] == inverted(before[i]);
        }
        return !same && !same_inverted;
    }
    void xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), find_program("xdotool").string());
        ASSERT_EQ(x_->run(arguments), 0) << story();
    }
    void move_to(int column, int row) {
        xdotool({"mousemove", "--sync", "--window", window_, std::to_string(centre_x(column)),
                 std::to_string(centre_y(row))});
    }
    std::string story() const { return "\n--- X server, the window and xdotool:\n" + file_text(log_); }

    // What the same clicks give in a scripted run.
    std::vector<std::uint8_t> scripted(const std::string& keys) {
        const test_support::TempDir run;
        fs::copy_file(dir_.path() / "desert.trk", run.path() / "desert.trk");
        Process headless({TRKEDIT_HEADLESS_PATH, "--track-out", (run.path() / "out.trk").string(), "--keys", keys,
                          (run.path() / "desert.trk").string()},
                         {}, run.path() / "log");
        EXPECT_EQ(headless.wait_exit(20s), 0) << file_text(run.path() / "log");
        return file_bytes(run.path() / "out.trk");
    }

    test_support::TempDir dir_;
    fs::path log_ = dir_.path() / "log";
    std::optional<XDisplay> x_;
    std::string window_;
    std::optional<WindowPixels> pixels_;
};

TEST_F(WindowDrag, ALeftDragPlacesThePickedElementAllAlongTheWayAsInTheTerminal) {
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (find_program(tool).empty()) {
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        }
    }
    const std::vector<std::uint8_t> original = file_bytes(dir_.path() / "desert.trk");
    x_.emplace(dir_.path() / "x-log");
    ASSERT_FALSE(x_->display().empty()) << story();
    Process window({TRKEDIT_WINDOW_PATH, (dir_.path() / "desert.trk").string()},
                   {{"DISPLAY", x_->display()},
                    {"SDL_VIDEODRIVER", "x11"},
                    {"LSAN_OPTIONS", "suppressions=" WINDOW_LEAKS_PATH}},
                   log_);
    const std::string xdotool_path = find_program("xdotool").string();
    std::optional<std::string> found;
    ASSERT_TRUE(poll_until([&] {
        found = x_->output_of({xdotool_path, "search", "--onlyvisible", "--class", "trkedit"});
        return found && !found->empty();
    }, 20s)) << story();
    window_ = found->substr(0, found->find('\n'));
    xdotool({"windowsize", "--sync", window_, std::to_string(window_w), std::to_string(window_h)});
    pixels_.emplace(x_->display(), std::stoul(window_));
    ASSERT_TRUE(pixels_->connected()) << story();

    // The palette's ─ picked with the right button; the drag along row 12
    // from column 10 to 14, each cell seen acted on before the next.
    move_to(32, 9);
    xdotool({"click", "3"});
    std::vector<std::vector<std::uint32_t>> before;
    for (int column = 10; column <= 14; ++column) {
        before.push_back(cell(column, 12));
        ASSERT_FALSE(before.back().empty()) << story();
    }
    move_to(10, 12);
    xdotool({"mousedown", "1"});
    for (int column = 10; column <= 14; ++column) {
        if (column > 10) {
            move_to(column, 12);
        }
        ASSERT_TRUE(poll_until([&] { return acted_on(column, 12, before[static_cast<std::size_t>(column - 10)]); }, 20s))
            << "column " << column << story();
    }
    xdotool({"mouseup", "1"});

    // SDL takes a focus change in a moment after X reports it, and a key
    // that comes meanwhile can go to no window: Alt-S is sent again until
    // the file shows the save (a second save writes the same bytes).
    const auto saved = [&] { return file_bytes(dir_.path() / "desert.trk") != original; };
    ASSERT_TRUE(poll_until([&] {
        xdotool({"windowfocus", "--sync", window_});
        xdotool({"key", "alt+s"});
        return poll_until(saved, 2s);
    }, 20s)) << story();
    const std::vector<std::uint8_t> expected =
        scripted("<Click:R,32,9> <Click:L,10,12> <Click:L,11,12> <Click:L,12,12> <Click:L,13,12> <Click:L,14,12>");
    ASSERT_EQ(expected.size(), 1802u);
    // Those five cells and no other, so that the comparison says something.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        differing += expected[i] != original[i] ? 1u : 0u;
    }
    EXPECT_EQ(differing, 5u);
    EXPECT_EQ(file_bytes(dir_.path() / "desert.trk"), expected);
    xdotool({"key", "alt+x"});
    EXPECT_EQ(window.wait_exit(20s), 0) << story();
}

}  // namespace

#endif
