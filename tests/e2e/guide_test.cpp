// The guide beside the page, as a person sees it in a terminal of 100
// columns: what is under the cursor, the picked source, the file and whether
// it is saved, the track list's hint, why a save failed; F1 shows and hides
// it, a narrow terminal has none, and the page is the same either way.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/failure_words.hpp"
#include "support/dos_game.hpp"
#include "support/temp_dir.hpp"
#include "editor_in_terminal.hpp"

namespace {

using namespace e2e;
using namespace e2e::keys;
using test_support::file_bytes;
using test_support::file_text;
namespace fs = std::filesystem;

constexpr int guide_column = 41;

class Guide : public EditorInTerminal {
protected:
    Guide() { fs::copy_file(fs::path(EXAMPLES_DIR) / "desert.trk", dir_.path() / "desert.trk"); }

    VtermSession& start(int rows, int columns, const std::vector<std::string>& arguments = {"desert"},
                        std::vector<std::pair<std::string, std::string>> environment = {}) {
        return start_editor(arguments, rows, columns, std::move(environment));
    }

    // The guide's text right of the page, row by row without trailing blanks.
    std::string guide_text() const {
        std::string text;
        for (int row = 0; row < 30; ++row) {
            const std::string line = session_->text(row, guide_column, 59);
            text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
        }
        return text;
    }
    bool guide_shows(std::string_view text) {
        return session_->wait_until([&] { return guide_text().find(text) != std::string::npos; });
    }
    bool guide_lacks(std::string_view text) {
        return session_->wait_until([&] { return guide_text().find(text) == std::string::npos; });
    }
};

TEST_F(Guide, ShowsTheCellsTheFileAndWhetherItIsSaved) {
    const std::vector<std::uint8_t> desert = file_bytes(dir_.path() / "desert.trk");
    VtermSession& t = start(30, 100);
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    ASSERT_TRUE(guide_shows("GUIDE")) << t.screen_text();
    EXPECT_TRUE(guide_shows("Cursor: grid 0,0\n  element " + std::to_string(desert[870]) + ", terrain " +
                            std::to_string(desert[901])))
        << guide_text();
    EXPECT_TRUE(guide_shows("File: desert.trk\n  saved\n")) << guide_text();

    // Onto the palette's ┌ (element 6) and pick it; then place it at (5, 9).
    t.send(std::string("9") + down + "31" + right);
    EXPECT_TRUE(guide_shows("Cursor: element palette 31,9\n  element 6\n")) << guide_text();
    t.send(ctrl_j);
    EXPECT_TRUE(guide_shows("Picked: element palette 31,9\n  element 6\n")) << guide_text();
    t.send("27\x1b[D\r");
    ASSERT_TRUE(t.wait_for_text(29, "MODIFIED")) << t.screen_text();
    EXPECT_TRUE(guide_shows("  unsaved changes")) << guide_text();

    t.send(alt_s);
    ASSERT_TRUE(t.wait_for_text(29, "SAVED")) << t.screen_text();
    EXPECT_TRUE(guide_lacks("unsaved")) << guide_text();
    EXPECT_TRUE(guide_shows("File: desert.trk\n  saved\n")) << guide_text();
    quit();
}

// Rows shifted up put the scenery's name where the save takes the track's
// name from: the guide names that file before the save, and after it the
// track it replaced is in the state directory. A scenery name shorter than
// eight characters ends in zero bytes, which no save takes.
TEST_F(Guide, NamesTheTrackASaveReplacesAndWhereItWasKept) {
    fs::copy_file(fs::path(EXAMPLES_DIR) / "tropical.trk", dir_.path() / "mine.trk");
    fs::copy_file(dir_.path() / "desert.trk", dir_.path() / "tropical.trk");
    const std::vector<std::uint8_t> replaced = file_bytes(dir_.path() / "tropical.trk");
    const test_support::TempDir state;
    VtermSession& t = start(30, 100, {"mine"}, {{"XDG_STATE_HOME", state.path().string()}});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    EXPECT_TRUE(guide_shows("Alt-S writes mine.trk (this track's file)")) << guide_text();
    t.send(std::string("32") + right + "\x1b[19~");  // F8: rows up, H:TROPICAL now in row 0
    ASSERT_TRUE(t.wait_for_text(0, "H:TROPICAL")) << t.screen_text();
    EXPECT_TRUE(guide_shows("Alt-S writes tropical.trk (replaces another track)")) << guide_text();
    t.send(alt_s);
    ASSERT_TRUE(t.wait_for_text(29, "SAVED")) << t.screen_text();
    const fs::path folder = state.path() / "trkedit" / "replaced";
    const std::vector<std::string> kept = test_support::names_in(folder);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(file_bytes(folder / kept.front()), replaced);
    EXPECT_TRUE(guide_shows("The track it replaced is kept in")) << guide_text();
    quit();
}

// A track the save will refuse (read-only, as DOS refuses it): the guide
// says so before Alt-S, and the refused save gives the same words.
TEST_F(Guide, SaysBeforehandThatASaveWillBeRefusedAndWhy) {
    fs::copy_file(dir_.path() / "desert.trk", dir_.path() / "locked.trk");
    fs::permissions(dir_.path() / "locked.trk", fs::perms(0444));
    const std::vector<std::uint8_t> before = file_bytes(dir_.path() / "locked.trk");
    VtermSession& t = start(30, 100, {"locked"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    EXPECT_TRUE(guide_shows("Alt-S cannot write locked.trk: file is read-only\n")) << guide_text();
    t.send(alt_s);
    ASSERT_TRUE(t.wait_for_text(29, "WRITE ERR!")) << t.screen_text();
    EXPECT_TRUE(guide_shows("Why: file is read-only\n")) << guide_text();
    EXPECT_TRUE(guide_shows("Alt-S cannot write locked.trk: file is read-only\n")) << guide_text();
    EXPECT_EQ(file_bytes(dir_.path() / "locked.trk"), before);
    quit();
}

TEST_F(Guide, NamesTheFileByItsLongNameAndHintsWhileTheListIsShown) {
    fs::rename(dir_.path() / "desert.trk", dir_.path() / "Desert Dunes.trk");
    VtermSession& t = start(30, 100, {"Desert Dunes.trk"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    EXPECT_TRUE(guide_shows("File: Desert Dunes.trk\n")) << guide_text();
    EXPECT_TRUE(guide_lacks("hidden under the list")) << guide_text();

    t.send(alt_d);
    ASSERT_TRUE(t.wait_for_text(0, "DESERT~1")) << t.screen_text();
    // The hint, as it wraps in the guide's 58 columns.
    EXPECT_TRUE(guide_shows("Ctrl-Enter or right click loads the name under the cursor;\n"
                            "Enter or left click edits the track hidden under the list\n"))
        << guide_text();
    t.send(ctrl_j);  // loads the name under the cursor: the list goes
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    EXPECT_TRUE(guide_lacks("hidden under the list")) << guide_text();
    quit();
}

TEST_F(Guide, SaysWhyASaveFailed) {
    VtermSession& t = start(30, 100);
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    // A "*" in the name field: no DOS name can hold it.
    t.send(std::string("32") + right + "*");
    ASSERT_TRUE(t.wait_for_text(0, "F:*ESERT")) << t.screen_text();
    t.send(alt_s);
    ASSERT_TRUE(t.wait_for_text(29, "WRITE ERR!")) << t.screen_text();
    EXPECT_TRUE(guide_shows("Why: " + std::string(platform::dos::plain_words({EINVAL})) + "\n")) << guide_text();
    // A placement's message takes the failure, and its reason, away.
    t.send(click(0, 12, 14, false) + click(0, 12, 14, true));
    ASSERT_TRUE(t.wait_for_text(29, "MODIFIED")) << t.screen_text();
    EXPECT_TRUE(guide_lacks("Why:")) << guide_text();
    quit();
}

TEST_F(Guide, LeadsWithTheGamesWaitingLineAndSaysWhyTheGameCouldNotRun) {
    const std::string dosbox = test_support::dosbox_directory();
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    // The DOS program mov ax,4C07h; int 21h.
    test_support::write_file(dir_.path() / "zv.com", test_support::errorlevel_program(7));
    {
        VtermSession& t = start(30, 100, {"desert"},
                                {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                                 {"PATH", dosbox + ":/usr/bin:/bin"}});
        ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
        ASSERT_TRUE(guide_shows("GUIDE")) << t.screen_text();
        t.send("\x1br");
        // In the guide's first row, not over it, while the game runs.
        EXPECT_TRUE(t.wait_until([&] { return t.text(0, guide_column, 31) == "The game runs in its own window"; },
                                 10000ms))
            << guide_text();
        EXPECT_NE(t.output().find("\x1b[;1mThe game runs in its own window"), std::string::npos);
        ASSERT_TRUE(t.wait_for_text(29, " ERROR 7  ", 10000ms)) << t.screen_text();
        // The line goes with the next key, and the guide is whole again.
        t.send(right);
        EXPECT_TRUE(guide_lacks("The game runs")) << guide_text();
        EXPECT_EQ(t.text(0, guide_column, 5), "GUIDE");
        EXPECT_TRUE(guide_shows("F1 shows or hides this guide")) << guide_text();
        EXPECT_TRUE(guide_lacks("Why:")) << guide_text();
        quit();
    }
    VtermSession& t = start(30, 100, {"desert"}, {{"PATH", "/nonexistent"}});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    t.send("\x1br");
    ASSERT_TRUE(t.wait_for_text(29, "CANNOT RUN")) << t.screen_text();
    EXPECT_TRUE(guide_shows("Why: DOSBox is not installed")) << guide_text();
    quit();
}

TEST_F(Guide, F1HidesAndShowsItAndThePageStaysTheSame) {
    VtermSession& t = start(30, 100);
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    // The guide is painted after the page, the cursor taken there and back:
    // only with the cursor on the page again has the whole frame arrived, and
    // only then does the cursor stand on the cell it is drawn on.
    const auto frame_done = [&] { return t.cursor().second < 40; };
    ASSERT_TRUE(t.wait_until([&] { return guide_text().find("GUIDE") != std::string::npos && frame_done(); }))
        << t.screen_text();
    // F1 is a key to the editor too, and its cursor steps on: the cell the
    // cursor is drawn on is no part of the page.
    const auto page = [&] {
        std::vector<std::string> cells;
        for (int row = 0; row < 30; ++row) {
            for (int column = 0; column < 40; ++column) {
                const ScreenCell c = t.cell(row, column);
                if (t.cursor() == std::pair{row, column}) {
                    cells.emplace_back("cursor");
                    continue;
                }
                cells.push_back(c.text + std::to_string(c.foreground.r) + "," + std::to_string(c.foreground.g) +
                                "," + std::to_string(c.foreground.b) + "/" + std::to_string(c.background.r) +
                                "," + std::to_string(c.background.g) + "," + std::to_string(c.background.b));
            }
        }
        return cells;
    };
    const auto same_but_the_cursors = [](std::vector<std::string> a, std::vector<std::string> b) {
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i] == "cursor" || b[i] == "cursor") {
                a[i] = b[i] = "cursor";
            }
        }
        return a == b;
    };
    const std::vector<std::string> with_guide = page();

    t.send(f1);
    const auto guide_gone = [&] { return guide_text().find_first_not_of(" \n") == std::string::npos; };
    ASSERT_TRUE(t.wait_until([&] { return guide_gone() && frame_done(); })) << t.screen_text();
    EXPECT_TRUE(same_but_the_cursors(page(), with_guide));
    t.send(f1);
    EXPECT_TRUE(t.wait_until([&] { return guide_text().find("GUIDE") != std::string::npos && frame_done(); }))
        << t.screen_text();
    EXPECT_TRUE(same_but_the_cursors(page(), with_guide));
    quit();
}

TEST_F(Guide, StandsBesideFrom72ColumnsBelowOnATallNarrowTerminalElseNowhere) {
    struct Size {
        int rows, columns;
        int guide_row, guide_column;  // where "GUIDE" stands; -1: nowhere
    };
    for (const Size size : {Size{30, 40, -1, -1}, Size{30, 71, -1, -1}, Size{30, 72, 0, 41}, Size{36, 40, 31, 0},
                            Size{34, 60, -1, -1}}) {
        VtermSession& t = start(size.rows, size.columns);
        ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << size.columns << "x" << size.rows << "\n" << t.screen_text();
        if (size.guide_row >= 0) {
            EXPECT_TRUE(t.wait_until([&] { return t.text(size.guide_row, size.guide_column, 5) == "GUIDE"; }))
                << size.columns << "x" << size.rows << "\n" << t.screen_text();
        }
        quit();
        if (size.guide_row < 0) {
            EXPECT_EQ(t.output().find("GUIDE"), std::string::npos) << size.columns << "x" << size.rows;
        }
    }
}

}  // namespace
