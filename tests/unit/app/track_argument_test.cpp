// A track on the command line as a user types it, and what the editor is
// given for it: the track's directory entered, the name it lists the file by.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(SplitTrackPath, TheDirectoryIsEverythingBeforeTheLastSlash) {
    struct Case {
        const char* argument;
        std::optional<app::TrackPath> split;
    };
    const Case cases[] = {
        {"city", app::TrackPath{"", "city"}},
        {"my track.trk", app::TrackPath{"", "my track.trk"}},
        {"tracks/city.trk", app::TrackPath{"tracks", "city.trk"}},
        {"../a/b/city", app::TrackPath{"../a/b", "city"}},
        {"/city.trk", app::TrackPath{"/", "city.trk"}},
        {"a//city", app::TrackPath{"a/", "city"}},
        {"tracks/", std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto split = app::split_track_path(c.argument);
        ASSERT_EQ(split.has_value(), c.split.has_value()) << c.argument;
        if (split) {
            EXPECT_EQ(split->directory, c.split->directory) << c.argument;
            EXPECT_EQ(split->name, c.split->name) << c.argument;
        }
    }
}

class EnterTrack : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"city.trk", "DESERT.TRK", "Mixed.Trk", "my track.trk", "a-rather-long-name.trk",
                                 "notes.txt", "tracks/far.trk", "tracks/my other.trk"}) {
            fs::create_directories((dir / name).parent_path());
            test_support::write_file(dir / name, "track");
        }
        fs::current_path(dir.path());
    }
    void TearDown() override { fs::current_path(before); }

    const fs::path before = fs::current_path();
    test_support::TempDir dir;
};

TEST_F(EnterTrack, TheEditorGetsTheListedNameInTheTracksOwnDirectory) {
    struct Case {
        std::string argument;
        const char* editor_argument;
        const char* directory;  // where the editor then works, under the test's directory
    };
    const Case cases[] = {
        // As the DOS name the track list shows, whatever the case typed.
        {"city", "CITY", "."},
        {"city.trk", "CITY", "."},
        {"CITY.TRK", "CITY", "."},
        {"desert", "DESERT", "."},
        {"mixed.trk", "MIXED", "."},
        // Names beyond 8.3, or with a blank, by their alias.
        {"my track.trk", "MYTRAC~1", "."},
        {"my track", "MYTRAC~1", "."},
        {"a-rather-long-name.trk", "A-RATH~1", "."},
        // No such track: as typed, for the editor to report (or to save as).
        {"new", "new", "."},
        {"new.trk", "new.trk", "."},
        {"notes.txt", "notes.txt", "."},
        // A track named -n (after "--" on the command line), not the editor's "-n".
        {"-n", "-N", "."},
        {"-N", "-N", "."},
        // Beyond ASCII: the character set's own codes, as a script types them.
        {"\xc3\xa4", "\x84", "."},
        {"tracks/caf\xc3\xa9.trk", "caf\x82.trk", "tracks"},
        // Elsewhere: that directory is entered first.
        {"tracks/far.trk", "FAR", "tracks"},
        {"tracks/my other.trk", "MYOTHE~1", "tracks"},
        {"./city", "CITY", "."},
        {"tracks/../city.trk", "CITY", "."},
        {"tracks/city.trk", "city.trk", "tracks"},
        {(fs::path(dir.path()) / "tracks/far").string(), "FAR", "tracks"},
    };
    for (const Case& c : cases) {
        fs::current_path(dir.path());
        std::string error;
        const auto track = app::split_track_path(c.argument);
        ASSERT_TRUE(track) << c.argument;
        const auto argument = app::enter_track(*track, error);
        ASSERT_TRUE(argument) << c.argument << ": " << error;
        EXPECT_EQ(*argument, c.editor_argument) << c.argument;
        EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(dir.path() / c.directory)) << c.argument;
    }
}

TEST_F(EnterTrack, ANameTheCharacterSetLacksIsRefusedBeforeAnythingChanges) {
    for (const char* argument : {"\xe6\x97\xa5", "tracks/\xe2\x82\xac.trk", "bad\xff"}) {  // 日, €, no UTF-8
        std::string error;
        EXPECT_FALSE(app::enter_track(*app::split_track_path(argument), error)) << argument;
        EXPECT_NE(error.find("code page 437"), std::string::npos) << error;
        EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(dir.path())) << argument;
    }
}

TEST_F(EnterTrack, ADirectoryThatCannotBeEnteredSaysWhyAndStaysHere) {
    for (const char* argument : {"nowhere/city", "city.trk/city", "notes.txt/x.trk"}) {
        std::string error;
        EXPECT_FALSE(app::enter_track(*app::split_track_path(argument), error)) << argument;
        EXPECT_FALSE(error.empty()) << argument;
        EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(dir.path())) << argument;
    }
}

}  // namespace
