// The copies kept in the user's state directory: their names, that none is
// ever written over, and that only the newest stay.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "platform/dos/kept_copies.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace {

using platform::dos::copy_name;
using platform::dos::keep_copy;

// A tm counts years from 1900 and months from 0, so 2026 is stored as 126 and December as 11. With
// 13:05:09 this gives the fixed stamp "20261225-130509" in the expected names below.
std::tm christmas() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 25;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

TEST(KeptCopies, AreNamedAfterTheTrackAndTheTime) {
    struct Case {
        const char* track;
        int serial;
        const char* name;
    };
    // Serial 0 adds nothing to the name, while serial 1 adds "-2", the second copy of that second.
    // Every byte that could upset a terminal or a path becomes one underscore: the two bytes C3h
    // A4h give "__", and "../../" gives six. A name with nothing before ".trk" falls back to
    // "track", and "passwd" gets ".trk" although it had no extension.
    for (const Case& c : {Case{"tropical.trk", 0, "tropical-20261225-130509.trk"},
                          Case{"CITY.TRK", 1, "CITY-20261225-130509-2.trk"},
                          Case{"my track\n\x1b[2J.trk", 0, "my_track___2J-20261225-130509.trk"},
                          Case{"\xc3\xa4.trk", 0, "__-20261225-130509.trk"},
                          Case{".trk", 0, "track-20261225-130509.trk"},
                          Case{"../../etc/passwd", 0, "______etc_passwd-20261225-130509.trk"}}) {
        EXPECT_EQ(copy_name(c.track, christmas(), c.serial), c.name) << c.track;
    }
}

TEST(KeptCopies, NeverReplaceOneAndKeepOnlyTheNewest) {
    test_support::TempDir state;
    // Neither "deep" nor "replaced" exists yet, so the first keep_copy has to create both levels.
    const auto folder = state.path() / "deep" / "replaced";
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    std::vector<std::filesystem::path> made;
    for (int i = 0; i < 4; ++i) {
        // Same track name and same bytes each time, so only the stamp and the serial can keep the
        // copies apart. The limit is 3, so the fourth call must remove one.
        const auto copy = keep_copy(folder, "alpha.trk", bytes, 3);
        ASSERT_TRUE(copy) << copy.failure;
        made.push_back(copy.path);
    }
    // Four copies within a second or two: each its own file; the oldest went.
    EXPECT_EQ(test_support::names_in(folder).size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(made.front()));
    EXPECT_EQ(test_support::file_bytes(made.back()), bytes);
}

TEST(KeptCopies, TheOneJustMadeStaysWhenTheOthersLookNewer) {
    // A clock set back, or copies brought from another machine: the folder
    // already holds `keep` copies dated after now.
    test_support::TempDir state;
    const auto folder = state.path() / "replaced";
    std::filesystem::create_directories(folder);
    // A year ahead, so by file time alone the copy made next would be the oldest of four and the
    // first to be removed.
    const auto later = std::filesystem::file_time_type::clock::now() + std::chrono::hours(24 * 365);
    for (const char* name : {"a.trk", "b.trk", "c.trk"}) {
        test_support::write_file(folder / name, "x");
        std::filesystem::last_write_time(folder / name, later);
    }
    const auto copy = keep_copy(folder, "alpha.trk", std::vector<std::uint8_t>{7}, 3);
    ASSERT_TRUE(copy) << copy.failure;
    EXPECT_EQ(test_support::file_bytes(copy.path), std::vector<std::uint8_t>{7});
    // The limit still holds: one of the three later-dated files made room for the new copy.
    EXPECT_EQ(test_support::names_in(folder).size(), 3u);
}

TEST(KeptCopies, SayWhyOneCouldNotBeKept) {
    test_support::TempDir state;
    // A plain file sits where the folder should be, so the folder cannot be made. The failure text
    // must name that path, since it is all the user has to go on.
    test_support::write_file(state.path() / "replaced", "a file, not a folder");
    const auto copy = keep_copy(state.path() / "replaced", "alpha.trk", std::vector<std::uint8_t>{1});
    EXPECT_FALSE(copy);
    EXPECT_NE(copy.failure.find("replaced"), std::string::npos) << copy.failure;
}

TEST(KeptCopies, LiveInTheStateDirectoryTheEnvironmentNames) {
    struct Case {
        const char* state_home;  // null: unset
        const char* home;
        const char* directory;
    };
    // Only an absolute XDG_STATE_HOME counts. A relative or empty one is treated like an unset
    // one, and the path is then built from HOME.
    for (const Case& c : {Case{"/s", "/h", "/s/trkedit"}, Case{nullptr, "/h", "/h/.local/state/trkedit"},
                          Case{"relative", "/h", "/h/.local/state/trkedit"}, Case{"", "/h", "/h/.local/state/trkedit"}}) {
        const test_support::ScopedEnv state("XDG_STATE_HOME",
                                            c.state_home ? std::optional<std::string>(c.state_home) : std::nullopt);
        const test_support::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(platform::dos::state_directory(), std::filesystem::path(c.directory)) << c.directory;
    }
}

}  // namespace
