// trkedit as a person meets it: in a terminal emulator, keys and clicks sent as
// the terminal sends them, the screen read back with its colours, files
// checked on disk. Each test runs in a fresh copy of the sample tracks.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.hpp"
#include "support/track_bytes.hpp"
#include "editor_in_terminal.hpp"

namespace {

using namespace e2e;
using namespace e2e::keys;
using test_support::element_offset;
using test_support::file_bytes;
using test_support::file_text;
namespace fs = std::filesystem;

class Trkedit : public EditorInTerminal {
protected:
    Trkedit() {
        for (const auto& entry : fs::directory_iterator(EXAMPLES_DIR)) {
            if (entry.path().extension() == ".trk") {
                fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
            }
        }
    }

    VtermSession& start(const std::vector<std::string>& arguments = {}, int rows = 30, int columns = 40,
                        std::vector<std::pair<std::string, std::string>> environment = {}) {
        return start_editor(arguments, rows, columns, std::move(environment));
    }
};

TEST_F(Trkedit, StartsWithTheListOfTheTracksHere) {
    VtermSession& t = start();
    ASSERT_TRUE(t.wait_for_text(0, "ALPINE   CITY     COUNTRY  DESERT")) << t.screen_text();
    EXPECT_EQ(t.text(1, 0, 9), "TROPICAL ");
    quit();
}

TEST_F(Trkedit, CtrlJOnAListedNameLoadsThatTrack) {
    VtermSession& t = start();
    ASSERT_TRUE(t.wait_for_text(0, "DESERT"));
    t.send(std::string("9") + right);  // onto "CITY" at column 9
    t.send(ctrl_j);
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    EXPECT_EQ(t.text(0, 30, 10), "F:CITY    ");
    EXPECT_EQ(t.cell(1, 1).text, "┌");  // the city's road
    EXPECT_EQ(t.cell(9, 1).text, "↑");  // and its start
    quit();
}

TEST_F(Trkedit, APaletteElementPlacedWithKeysIsSavedWithAltS) {
    VtermSession& t = start({"desert"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    ASSERT_EQ(t.cell(9, 31).text, "┌");
    // Down to row 9, right to the palette's ┌ at column 31, pick it; then
    // left onto the grid at column 5 and place it there.
    t.send(std::string("9") + down + "31" + right + ctrl_j + "27" + left + "\r");
    ASSERT_TRUE(t.wait_for_text(29, "MODIFIED")) << t.screen_text();
    EXPECT_TRUE(t.wait_until([&] { return t.cell(9, 5).text == "┌"; })) << t.screen_text();
    t.send(alt_s);
    ASSERT_TRUE(t.wait_for_text(29, "SAVED")) << t.screen_text();
    const std::vector<std::uint8_t> saved = file_bytes(dir_.path() / "desert.trk");
    ASSERT_EQ(saved.size(), 1802u);
    EXPECT_EQ(saved[element_offset(5, 9)], 6);  // ┌
    EXPECT_EQ(saved[element_offset(4, 15)], 1);  // the start arrow, as it was
    quit();
}

TEST_F(Trkedit, AClickPicksAndAClickPlaces) {
    VtermSession& t = start({"desert"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    ASSERT_EQ(t.cell(9, 33).text, "┐");
    t.send(click(2, 33, 9, false) + click(2, 33, 9, true));  // the right button picks
    t.send(click(0, 12, 14, false) + click(0, 12, 14, true));  // the left one places
    EXPECT_TRUE(t.wait_until([&] { return t.cell(14, 12).text == "┐"; })) << t.screen_text();
    EXPECT_EQ(t.cell(9, 33).text, "┐");
    quit();
}

// Where the terminal eats Alt, Esc and then the letter, typed a moment apart
// as a person types them, is the same command.
TEST_F(Trkedit, EscThenSTypedAMomentLaterSaves) {
    VtermSession& t = start({"desert"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    t.send(click(2, 33, 9, false) + click(2, 33, 9, true) + click(0, 12, 14, false) + click(0, 12, 14, true));
    ASSERT_TRUE(t.wait_for_text(29, "MODIFIED")) << t.screen_text();
    t.send("\x1b");
    std::this_thread::sleep_for(300ms);
    t.send("S");
    ASSERT_TRUE(t.wait_for_text(29, "SAVED")) << t.screen_text();
    EXPECT_EQ(file_bytes(dir_.path() / "desert.trk")[element_offset(12, 14)], 7);  // the ┐, saved
    quit();
}

TEST_F(Trkedit, ATrackNamedAsTheShellCompletesItLoadsUnderItsListedName) {
    fs::copy_file(dir_.path() / "city.trk", dir_.path() / "my track.trk");
    VtermSession& t = start({"my track.trk"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    EXPECT_TRUE(t.wait_for_text(0, "F:MYTRAC~1")) << t.screen_text();
    quit();
}

TEST_F(Trkedit, ATrackInAnotherDirectoryIsEditedThere) {
    fs::create_directory(dir_.path() / "far away");
    fs::copy_file(dir_.path() / "desert.trk", dir_.path() / "far away" / "my desert.trk");
    VtermSession& t = start({"far away/my desert.trk"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    EXPECT_TRUE(t.wait_for_text(0, "F:MYDESE~1")) << t.screen_text();
    // The list and the saves are of that directory now.
    t.send("\x1b" "d");
    ASSERT_TRUE(t.wait_for_text(0, "MYDESE~1 ")) << t.screen_text();
    t.send(ctrl_j);
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    t.send(alt_s);
    ASSERT_TRUE(t.wait_for_text(29, "SAVED")) << t.screen_text();
    // An edit then lost with the terminal is kept there too, and the last
    // words say where from the directory the command was typed in.
    t.send(click(2, 33, 9, false) + click(2, 33, 9, true));
    t.send(click(0, 12, 14, false) + click(0, 12, 14, true));
    ASSERT_TRUE(t.wait_until([&] { return t.cell(14, 12).text == "┐"; })) << t.screen_text();
    t.signal(SIGHUP);
    ASSERT_EQ(t.wait_exit(), 128 + SIGHUP);
    EXPECT_NE(t.output().find("kept in far away/RESCUE.TRK"), std::string::npos) << t.output();
    EXPECT_EQ(file_bytes(dir_.path() / "far away" / "RESCUE.TRK").size(), 1802u);
    EXPECT_EQ(file_bytes(dir_.path() / "far away" / "my desert.trk"), file_bytes(dir_.path() / "desert.trk"));
    EXPECT_FALSE(fs::exists(dir_.path() / "MYDESE~1.TRK"));
    EXPECT_FALSE(fs::exists(dir_.path() / "RESCUE.TRK"));
}

// The file a save killed half-way left goes once the first screen is up,
// while the editor runs: the start leaves the reading it takes for later.
TEST_F(Trkedit, AKilledSavesFileGoesOnceTheFirstScreenIsUp) {
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const fs::path stale = dir_.path() / (".trkedit-" + std::to_string(gone) + "-0.tmp");
    std::ofstream(stale) << "half a track";
    VtermSession& t = start({"desert"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    EXPECT_TRUE(t.wait_until([&] { return !fs::exists(stale); }));
    quit();
}

TEST_F(Trkedit, AHangUpKeepsTheUnsavedTrackInARescueTrack) {
    const std::vector<std::uint8_t> original = file_bytes(dir_.path() / "desert.trk");
    VtermSession& t = start({"desert"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    t.send(click(2, 33, 9, false) + click(2, 33, 9, true));
    t.send(click(0, 12, 14, false) + click(0, 12, 14, true));
    ASSERT_TRUE(t.wait_until([&] { return t.cell(14, 12).text == "┐"; })) << t.screen_text();
    t.signal(SIGHUP);
    ASSERT_EQ(t.wait_exit(), 128 + SIGHUP);
    const std::vector<std::uint8_t> rescued = file_bytes(dir_.path() / "RESCUE.TRK");
    ASSERT_EQ(rescued.size(), 1802u);
    EXPECT_EQ(rescued[element_offset(12, 14)], 7);  // the placed ┐
    EXPECT_EQ(file_bytes(dir_.path() / "desert.trk"), original);
}

// A quit is at once, as it always was, and an unsaved track goes with it
// into the state directory, not the track directory; the last words name
// it and how to open it, and that opens it.
TEST_F(Trkedit, AQuitWithUnsavedChangesKeepsTheTrackInTheStateDirectory) {
    const std::vector<std::uint8_t> original = file_bytes(dir_.path() / "desert.trk");
    for (const auto& [quit_key, name] : {std::pair{std::string(alt_x), "Alt-X"}, std::pair{std::string("\x03"), "Ctrl-C"}}) {
        const test_support::TempDir state;
        const std::vector<std::pair<std::string, std::string>> environment = {{"XDG_STATE_HOME", state.path().string()}};
        VtermSession& t = start({"desert"}, 30, 40, environment);
        ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
        t.send(click(2, 33, 9, false) + click(2, 33, 9, true));
        t.send(click(0, 12, 14, false) + click(0, 12, 14, true));
        ASSERT_TRUE(t.wait_until([&] { return t.cell(14, 12).text == "┐"; })) << t.screen_text();
        t.send(quit_key);
        ASSERT_EQ(t.wait_exit(), 0) << name;

        const auto folder = state.path() / "trkedit" / "unsaved";
        const std::vector<std::string> kept = test_support::names_in(folder);
        ASSERT_EQ(kept.size(), 1u) << name;
        const fs::path copy = folder / kept.front();
        EXPECT_EQ(file_bytes(copy)[element_offset(12, 14)], 7) << name;  // the placed ┐
        EXPECT_NE(t.output().find("kept in " + copy.string() + " (open it with: trkedit " + copy.string() + ")"),
                  std::string::npos) << t.output();
        EXPECT_EQ(file_bytes(dir_.path() / "desert.trk"), original) << name;
        EXPECT_FALSE(fs::exists(dir_.path() / "RESCUE.TRK")) << name;

        VtermSession& again = start({copy.string()}, 30, 40, environment);
        ASSERT_TRUE(again.wait_for_text(29, "LOADED")) << again.screen_text();
        EXPECT_EQ(again.cell(14, 12).text, "┐");
        again.send(alt_x);  // nothing changed: nothing more kept
        ASSERT_EQ(again.wait_exit(), 0);
        EXPECT_EQ(test_support::names_in(folder).size(), 1u) << name;
    }
}

TEST_F(Trkedit, ADragWithTheButtonHeldPlacesAllAlongTheWay) {
    VtermSession& t = start({"desert"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    ASSERT_EQ(t.cell(9, 32).text, "─");
    t.send(click(2, 32, 9, false) + click(2, 32, 9, true));
    t.send(click(0, 10, 12, false));
    ASSERT_TRUE(t.wait_until([&] { return t.cell(12, 10).text == "─"; })) << t.screen_text();
    for (int column = 11; column <= 14; ++column) {
        t.send(click(32, column, 12, false));  // motion with the left button down
        ASSERT_TRUE(t.wait_until([&] { return t.cell(12, column).text == "─"; })) << column << t.screen_text();
    }
    t.send(click(0, 14, 12, true));
    EXPECT_EQ(t.text(12, 9, 7), "·─────·");
    quit();
}

TEST_F(Trkedit, AnAltDragMarksABlockThatIsCopiedAndPastedElsewhere) {
    VtermSession& t = start({"desert"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    // The block: the left side of the loop with its start arrow.
    const std::string piece[2] = {t.text(14, 3, 3), t.text(15, 3, 3)};
    ASSERT_EQ(piece[1], "·↑·");
    ASSERT_NE(t.text(20, 20, 3), piece[0]);
    constexpr int alt = 8;
    constexpr int motion = 32;
    t.send(click(0 + alt, 3, 14, false) + click(0 + alt + motion, 5, 15, false) + click(0 + alt, 5, 15, true));
    // The block from 3,14 to 5,15 shows in reverse video, and nothing was
    // placed along the drag. (The cursor's cell, 5,15, stands out from it.)
    ASSERT_TRUE(t.wait_until([&] { return t.cell(14, 3).reverse && t.cell(14, 5).reverse && t.cell(15, 3).reverse; }))
        << t.screen_text();
    EXPECT_EQ(t.cursor(), (std::pair{15, 5}));
    EXPECT_FALSE(t.cell(15, 5).reverse);
    EXPECT_FALSE(t.cell(14, 2).reverse);
    EXPECT_FALSE(t.cell(16, 5).reverse);
    EXPECT_FALSE(t.cell(13, 4).reverse);
    EXPECT_EQ(t.text(14, 3, 3), piece[0]);
    EXPECT_EQ(t.text(15, 3, 3), piece[1]);
    EXPECT_FALSE(t.wait_for_text(29, "MODIFIED", 200ms));
    // Copied, the block dropped, and the cursor, left on 5,15 with no step
    // as a click leaves it, taken to 20,20 for the paste.
    t.send(alt_c);
    ASSERT_TRUE(t.wait_for_text(29, "COPIED")) << t.screen_text();
    t.send(alt_b);
    ASSERT_TRUE(t.wait_until([&] { return !t.cell(14, 3).reverse; })) << t.screen_text();
    t.send(std::string("15") + right + "5" + down + alt_v);
    ASSERT_TRUE(t.wait_for_text(29, "MODIFIED")) << t.screen_text();
    EXPECT_EQ(t.text(20, 20, 3), piece[0]);
    EXPECT_EQ(t.text(21, 20, 3), piece[1]);
    quit();
}

TEST_F(Trkedit, TheBlueTerrainIsCgaBlueOnBlack) {
    struct Case {
        const char* colorterm;
        Rgb blue;
        int index;
    };
    // Exact where the terminal takes true colour, else the nearest fixed one
    // of 256 (xterm's 19 is 0000AF; each terminal has its own idea of 0..15).
    const Case cases[] = {{"truecolor", {0x00, 0x00, 0xAA}, -1}, {"", {}, 19}};
    for (const Case& c : cases) {
        VtermSession& t = start({"desert"}, 30, 40, {{"COLORTERM", c.colorterm}});
        ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
        const ScreenCell cell = t.cell(7, 33);
        EXPECT_EQ(cell.text, "█");
        EXPECT_EQ(cell.foreground_index, c.index) << c.colorterm;
        if (c.index < 0) {
            EXPECT_EQ(cell.foreground, c.blue);
            EXPECT_EQ(cell.background, (Rgb{0, 0, 0}));
        }
        quit();
    }
}

// A terminal's own cursor can vanish on a solid cell (an underline in the
// block's colour): the cell under the cursor is drawn to stand out.
TEST_F(Trkedit, TheCursorCellStandsOutOnASolidBlock) {
    VtermSession& t = start({"country"});
    ASSERT_TRUE(t.wait_for_text(29, "LOADED")) << t.screen_text();
    t.send(std::string("10") + down + "10" + right);
    ASSERT_TRUE(t.wait_until([&] { return t.cursor() == std::pair{10, 10}; }))
        << t.cursor().first << "," << t.cursor().second;
    // What a block shows is its ink: the background, in reverse video.
    const auto ink = [](const ScreenCell& cell) { return cell.reverse ? cell.background : cell.foreground; };
    const ScreenCell under = t.cell(10, 10);
    EXPECT_EQ(under.text, "█");
    for (const auto& [row, column] : {std::pair{9, 10}, std::pair{11, 10}, std::pair{10, 9}, std::pair{10, 11}}) {
        const ScreenCell beside = t.cell(row, column);
        ASSERT_EQ(beside.text, "█") << row << "," << column << t.screen_text();
        EXPECT_NE(ink(under), ink(beside));
    }
    quit();
}

TEST_F(Trkedit, ATooSmallTerminalGetsANoticeUntilItGrows) {
    VtermSession& t = start({}, 24, 80);
    ASSERT_TRUE(t.wait_for_text(0, "trkedit needs a terminal of 40 by 30; this one is 80 by 24")) << t.screen_text();
    t.resize(30, 40);
    ASSERT_TRUE(t.wait_for_text(0, "ALPINE   CITY")) << t.screen_text();
    EXPECT_EQ(t.row_text(0).find("needs"), std::string::npos);
    t.resize(30, 39);
    ASSERT_TRUE(t.wait_for_text(0, "trkedit needs a terminal of 40 by 30;")) << t.screen_text();
    EXPECT_EQ(t.row_text(1).substr(0, 20), "this one is 39 by 30") << t.screen_text();
    t.resize(32, 50);
    ASSERT_TRUE(t.wait_for_text(0, "ALPINE   CITY")) << t.screen_text();
    quit();
}

// An unknown terminal type still gets the page with plain ANSI and 16 colours;
// one without colours gets it in bold and reverse; a "dumb" one a message.
TEST_F(Trkedit, TerminalTypesWithoutEntriesOrColoursOrCursorAddressing) {
    {
        VtermSession& t = start({}, 30, 40, {{"TERM", "no-such-terminal-here"}});
        ASSERT_TRUE(t.wait_for_text(0, "ALPINE   CITY")) << t.screen_text();
        EXPECT_EQ(t.output().find("\x1b[38;5"), std::string::npos);
        quit();
    }
    {
        VtermSession& t = start({}, 30, 40, {{"TERM", "vt100"}});
        ASSERT_TRUE(t.wait_for_text(0, "ALPINE   CITY")) << t.screen_text();
        for (const char* colour : {"\x1b[0;3", "\x1b[0;9", ";4", "38;", "48;"}) {
            EXPECT_EQ(t.output().find(std::string(colour) + "m"), std::string::npos) << colour + 1;
        }
        EXPECT_EQ(t.output().find(";44m"), std::string::npos);
        quit();
    }
    {
        // The Linux console knows no cursor shapes: none is set, or reset at the end.
        VtermSession& t = start({}, 30, 40, {{"TERM", "linux"}});
        ASSERT_TRUE(t.wait_for_text(0, "ALPINE   CITY")) << t.screen_text();
        quit();
        EXPECT_EQ(t.output().find(" q"), std::string::npos);
    }
    VtermSession& t = start({}, 30, 100, {{"TERM", "dumb"}});
    ASSERT_TRUE(t.wait_for_screen_text("trkedit: the terminal type \"dumb\" cannot show the page")) << t.screen_text();
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_EQ(t.output().find("\x1b["), std::string::npos);
}

// kitty tells Ctrl-Enter from Enter only under its keyboard protocol: asked
// for on the alternate screen, given back before the main screen returns.
TEST_F(Trkedit, KittysKeyboardProtocolIsAskedForAndUndone) {
    VtermSession& t = start({}, 30, 40, {{"TERM", "xterm-kitty"}});
    ASSERT_TRUE(t.wait_for_text(0, "ALPINE   CITY")) << t.screen_text();
    t.send("\x1b[120;3u");  // Alt-X, as kitty then sends it
    ASSERT_EQ(t.wait_exit(), 0) << t.screen_text();
    const std::string& out = t.output();
    const auto pushed = out.find("\x1b[>1u");
    const auto popped = out.rfind("\x1b[<u");
    ASSERT_NE(pushed, std::string::npos);
    ASSERT_NE(popped, std::string::npos);
    EXPECT_GT(pushed, out.find("\x1b[?1049h"));
    EXPECT_LT(popped, out.rfind("\x1b[?1049l"));
    EXPECT_GT(popped, pushed);
}

// A shell that records the terminal's modes before and after trkedit (and
// leaves the signals to it).
SessionOptions recorded_run(const fs::path& dir) {
    SessionOptions options;
    options.directory = dir;
    options.command = {"/bin/sh", "-c",
                       std::string("trap '' INT TERM HUP; stty -g >before; '") + TRKEDIT_PATH + "'; stty -g >after"};
    return options;
}

TEST_F(Trkedit, TheTerminalIsGivenBackAsItWasHoweverTheEditorEnds) {
    struct Case {
        const char* how;
        const char* keys;
        int signal;
    };
    const Case cases[] = {
        {"Alt-X", "\x1bx", 0},
        {"Ctrl-C, the Ctrl-Break", "\x03", 0},
        {"SIGTERM", "", SIGTERM},
        {"SIGHUP", "", SIGHUP},
    };
    for (const Case& c : cases) {
        fs::remove(dir_.path() / "after");
        VtermSession t(recorded_run(dir_.path()));
        ASSERT_TRUE(t.wait_for_text(0, "DESERT")) << t.screen_text();
        t.send(c.keys);
        if (c.signal != 0) {
            t.signal(c.signal);
        }
        ASSERT_EQ(t.wait_exit(), 0) << c.how;
        const std::vector<std::uint8_t> before = file_bytes(dir_.path() / "before");
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(file_bytes(dir_.path() / "after"), before) << c.how;
        // And the main screen is back, with every mode the editor set undone.
        const std::string& out = t.output();
        for (const char* undone : {"\x1b[>4m", "\x1b[?1000l", "\x1b[?1002l", "\x1b[?1006l", "\x1b[?1036;1039r",
                                   "\x1b[?25h", "\x1b[?1049l"}) {
            EXPECT_GT(out.rfind(undone), out.rfind("\x1b[?1049h")) << c.how << " " << undone + 1;
        }
    }
}

TEST_F(Trkedit, TheGameGetsTheTerminalInItsNormalModesAndGivesItBack) {
    const fs::path game = dir_.path() / "zv.com";
    std::ofstream(game) << "#!/bin/sh\nstty -g >during\n";
    fs::permissions(game, fs::perms::owner_all);
    VtermSession t(recorded_run(dir_.path()));
    ASSERT_TRUE(t.wait_for_text(0, "DESERT")) << t.screen_text();
    t.send("\x1br");  // Alt-R
    ASSERT_TRUE(t.wait_for_text(29, "RETURN OK")) << t.screen_text();
    EXPECT_EQ(file_bytes(dir_.path() / "during"), file_bytes(dir_.path() / "before"));
    // Taken back: the editor's screen again, and its keys work.
    t.send("\x1b" "d");  // Alt-D
    ASSERT_TRUE(t.wait_for_text(0, "ALPINE   CITY")) << t.screen_text();
    t.send(alt_x);
    ASSERT_EQ(t.wait_exit(), 0);
}

// Every ESC the editor writes begins a CSI sequence or is RI, DECSC or
// DECRC, and no other control character (C0, DEL or C1) is ever written
// but the cursor's own moves, BS, CR and LF: a page byte of those values
// shows as its glyph.
void expect_only_our_sequences(const std::string& out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c == 0x1B) {
            ASSERT_LT(i + 1, out.size());
            if (out[i + 1] == 'M' || out[i + 1] == '7' || out[i + 1] == '8') {
                ++i;
                continue;
            }
            ASSERT_EQ(out[i + 1], '[') << "at " << i;
            std::size_t j = i + 2;
            while (j < out.size() && static_cast<unsigned char>(out[j]) >= 0x20 &&
                   static_cast<unsigned char>(out[j]) <= 0x3F) {
                ++j;
            }
            ASSERT_LT(j, out.size());
            ASSERT_TRUE(out[j] >= 0x40 && out[j] <= 0x7E) << "at " << j;
            i = j;
            continue;
        }
        if (c == '\b' || c == '\r' || c == '\n') {
            continue;
        }
        ASSERT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << int(c) << " at " << i;
        ASSERT_FALSE(c == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xA0)
            << "a C1 control at " << i;
    }
}

TEST_F(Trkedit, NoControlByteFromThePageReachesTheTerminal) {
    for (const char* name : {"a\x1b]0;X\x07.trk", "b\x1b" "c.trk", "\x1b[2J.trk"}) {
        fs::copy_file(dir_.path() / "desert.trk", dir_.path() / name);
    }
    VtermSession& t = start();
    ASSERT_TRUE(t.wait_for_screen_text("DESERT")) << t.screen_text();
    // An Esc typed into the name field puts the byte 1Bh into video memory.
    t.send(std::string("32") + right);
    t.send("\x1b");
    ASSERT_TRUE(t.wait_until([&] { return t.cell(0, 32).text == "←"; })) << t.screen_text();
    quit();
    expect_only_our_sequences(t.output());
}

}  // namespace

namespace {

// What trkedit answers without a terminal.
struct Answer {
    int status;
    std::string out;
    std::string err;
};

Answer run_without_terminal(const std::string& arguments) {
    test_support::TempDir dir;
    const fs::path out = dir.path() / "out";
    const fs::path err = dir.path() / "err";
    const std::string command = std::string("'") + TRKEDIT_PATH + "' " + arguments + " </dev/null >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), file_text(out), file_text(err)};
}

TEST(TrkeditCommandLine, HelpVersionAndNoTerminal) {
    const Answer help = run_without_terminal("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: trkedit [-n | TRACK]", 0), 0u) << help.out;
    const Answer version = run_without_terminal("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("trkedit ", 0), 0u);
    const Answer no_terminal = run_without_terminal("");
    EXPECT_EQ(no_terminal.status, 1);
    EXPECT_EQ(no_terminal.err, "trkedit: standard input and output must be a terminal\n");
    EXPECT_EQ(no_terminal.out, "");
}

}  // namespace
