// What the status cells say after the game, for every kind of result, one
// run after another so a longer number never leaves a digit behind; and the
// game found only along PATH, or nowhere.

#include <deque>

#include "editor_fixture.hpp"
#include "files/run_game.hpp"
#include "support/scoped_env.hpp"

namespace files_test {
namespace {

// DOS whose programs end with the results given, one per run; it has no files.
class ScriptedGameDos final : public platform::DosServices {
public:
    // Results leave from the front, one per run_program call, so a test must queue at least as
    // many as it runs: front() on an empty deque is undefined.
    std::deque<std::int16_t> results;

    std::optional<platform::FileHandle> open_file(std::span<const std::uint8_t>, const char*) override { return {}; }
    std::size_t read_file(platform::FileHandle, std::span<std::uint8_t>, std::size_t) override { return 0; }
    std::size_t write_file(platform::FileHandle, std::span<const std::uint8_t>, std::size_t) override { return 0; }
    int close_file(platform::FileHandle) override { return -1; }
    int find_first(const char*, std::uint8_t, platform::SearchRecord&) override { return 18; }
    int find_next(platform::SearchRecord&) override { return 18; }
    std::int16_t run_program(const char* program) override {
        EXPECT_STREQ(program, "zv.com");
        const std::int16_t result = results.front();
        results.pop_front();
        return result;
    }
    void install_critical_error_handler(platform::CriticalErrorHandler) override {}
};

TEST(RunGame, EachResultShowsItsMessageAndNoDigitOfTheLastOne) {
    platform::pc::Pc pc{platform::pc::vga_profile};
    ScriptedGameDos dos;
    core::Editor e{platform::Services{pc, dos}};
    const struct {
        std::int16_t result;
        std::string_view status;
    } runs[] = {
        {7, " ERROR 7  "},   {255, " ERROR 255"}, {12, " ERROR 12 "}, {0, "RETURN OK"},
        {-1, "CANNOT RUN"},  {259, " ERROR 259"}, {1, " ERROR 1  "},  {999, " ERROR 999"},
        {1000, " ERROR 999"}, {1023, " ERROR 999"}, {100, " ERROR 100"},
    };
    // The whole queue is filled before the first game starts; the second loop walks the same
    // table, so run n pops the result of row n.
    for (const auto& run : runs) {
        dos.results.push_back(run.result);
    }
    for (const auto& run : runs) {
        // Column 39 holds a mark that only a ten-character message covers.
        const auto last = display::cell_offset(39, 29);
        // Both bytes of the cell at column 39 are marked afresh for each run, so a nine-character
        // message that touched either one would show. Columns 30 to 38 keep what the run before
        // left: after " ERROR 259", the 5 in column 38 has to give way to a blank for " ERROR 1
        // ".
        display::set_page_byte(e, last, 'Z');
        display::set_page_byte(e, static_cast<std::uint16_t>(last + 1), 0x4E);
        // Set before each run, so finding it clear afterwards proves that this run cleared it and
        // not an earlier one.
        e.flags |= core::editor_flags::track_list;

        files::run_game(e);

        std::string shown;
        for (std::size_t i = 0; i < run.status.size(); ++i) {
            // Reads only as many cells as the expected text has: columns 30 to 39 for ten
            // characters, 30 to 38 for "RETURN OK".
            shown += static_cast<char>(display::page_byte(e, display::cell_offset(static_cast<std::uint8_t>(30 + i), 29)));
        }
        EXPECT_EQ(shown, run.status) << "result " << run.result;
        if (run.status.size() == 9) {
            EXPECT_EQ(display::page_byte(e, last), 'Z');
            EXPECT_EQ(display::page_byte(e, static_cast<std::uint16_t>(last + 1)), 0x4E);
        }
        // Ten characters fill error[0] to error[9], so index 10 must stay zero. Results 1000 and
        // 1023 would need a fourth digit there, which is why they are expected as 999.
        EXPECT_EQ(e.messages.error[10], 0) << "the entry grew";
        EXPECT_EQ(e.flags & core::editor_flags::track_list, 0);
        EXPECT_EQ(e.keyboard.repeat_count, 0);
    }
}

class RunGameOnHost : public EditorTest {};

TEST_F(RunGameOnHost, FoundOnlyAlongPathIsRun) {
    std::filesystem::create_directories(dir / "empty");
    std::filesystem::create_directories(dir / "games");
    // A shell script plays the game, so it needs the execute bits; its exit status 7 is what the
    // status cells must show.
    test_support::write_file(dir / "games" / "zv.com", "#!/bin/sh\nexit 7\n", std::filesystem::perms(0755));
    // The first element exists but holds no zv.com, so the search has to go on to the second.
    const test_support::ScopedEnv path("PATH", (dir / "empty").string() + ":" + (dir / "games").string());
    files::run_game(e);
    EXPECT_EQ(status_cells(e), " ERROR 7  ");
}

TEST_F(RunGameOnHost, FoundNowhereCannotRun) {
    std::filesystem::create_directories(dir / "empty");
    const test_support::ScopedEnv path("PATH", (dir / "empty").string());
    files::run_game(e);
    EXPECT_EQ(status_cells(e), "CANNOT RUN");
}

}  // namespace
}  // namespace files_test
