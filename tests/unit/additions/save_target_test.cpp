// The file the next save writes, as the guide names it before the save,
// and the track that save replaces, kept in the state directory first: the
// ordinary ways a track used to be lost without a word.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "additions/guide_facts_fixture.hpp"
#include "platform/key_codes.hpp"
#include "platform/pc_keys.hpp"
#include "support/guide_text.hpp"
#include "support/page_text.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace keys = platform::keys;
using additions_test::alt_l;
using additions_test::alt_s;
using platform::SaveTarget;
using test_support::file_text;
using test_support::names_in;

constexpr std::uint16_t alt_z = keys::alt('Z');
constexpr std::uint16_t f8 = keys::function(8);

// A track of one terrain and scenery, told apart by its bytes.
std::string track_of(std::uint8_t terrain, std::uint8_t scenery = 0) {
    std::string bytes(track::track_size, static_cast<char>(terrain));
    bytes[track::scenery_byte] = static_cast<char>(scenery);
    return bytes;
}

class SaveTargets : public additions_test::GuideFacts {
public:
    std::vector<std::string> kept() const {
        const auto folder = state.path() / "replaced";
        return std::filesystem::exists(folder) ? names_in(folder) : std::vector<std::string>{};
    }
    void type(const std::string& text) {
        for (const char c : text) {
            press({keys::key_for_character(static_cast<std::uint8_t>(c))});
        }
    }
    void to_name_field() { e.cursor = {.offset = 64, .step = 2, .column = 32, .row = 0}; }
};

// Each way the page can offer another name than the track's own: the guide
// names the file the save then really writes, and that file's track is kept.
struct OtherName {
    const char* what;
    std::vector<const char*> arguments;
    std::vector<std::uint16_t> keys;  // after the start-up
    bool to_name_field;               // and then the cursor put on the name field
    const char* typed;                // to type there
};

class SaveOver : public SaveTargets, public testing::WithParamInterface<OtherName> {};

TEST_P(SaveOver, TheGuideNamesTheFileTheSaveReplacesAndItsTrackIsKept) {
    test_support::write_file(dir / "mine.trk", track_of(3, 1));  // scenery TROPICAL
    test_support::write_file(dir / "tropical.trk", track_of(5));
    test_support::write_file(dir / "alpine.trk", track_of(7));
    const std::string target = GetParam().arguments.empty() ? "alpha.trk" : "tropical.trk";
    start(GetParam().arguments);
    for (const std::uint16_t key : GetParam().keys) {
        pc.push_key(key);  // a count and its key reach the reader together
    }
    press({});
    if (GetParam().to_name_field) {
        to_name_field();
        type(GetParam().typed);
        if (std::string(GetParam().typed) == "tropic  ") {
            press({alt_l});  // NOT FOUND!: the track stays mine
            to_name_field();
            type("tropical");
        }
    }
    EXPECT_EQ(guide().target, target);
    EXPECT_EQ(guide().target_kind, SaveTarget::another_track);

    const std::string before = file_text(dir / target);
    press({alt_s});
    ASSERT_EQ(kept().size(), 1u);
    const auto copy = state.path() / "replaced" / kept().front();
    EXPECT_TRUE(file_text(copy) == before);
    EXPECT_EQ(guide().kept, copy.string());
    EXPECT_TRUE(file_text(dir / target) != before) << "the save itself still happens";
    EXPECT_TRUE(file_text(dir / "mine.trk") == track_of(3, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveOver,
    testing::Values(OtherName{"rows_shifted_up_under_the_name_field", {"mine"}, {'3', '2', keys::right, f8}, false, ""},
                    OtherName{"the_lists_first_name_under_the_cursor", {}, {}, false, ""},
                    OtherName{"a_name_typed_after_a_load_that_failed", {"mine"}, {}, true, "tropic  "},
                    OtherName{"a_name_typed", {"mine"}, {}, true, "tropical"}),
    [](const testing::TestParamInfo<OtherName>& param_info) { return std::string(param_info.param.what); });

TEST_F(SaveTargets, TheTracksOwnFileAsTheSessionLeftItIsReplacedWithoutACopy) {
    start();
    EXPECT_EQ(guide().target, "alpha.trk");
    EXPECT_EQ(guide().target_kind, SaveTarget::this_tracks_file);
    press({'3', keys::down, '2', keys::right, '\n', '\r', alt_s});  // placed and saved
    press({'\r', alt_s});                                           // and again
    EXPECT_TRUE(kept().empty());

    // Changed by someone else since: no longer what this session wrote.
    test_support::write_file(dir / "alpha.trk", track_of(9));
    press({alt_s});
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_TRUE(file_text(state.path() / "replaced" / kept().front()) == track_of(9));

    // A new name is a new file.
    to_name_field();
    type("fresh   ");
    EXPECT_EQ(guide().target, "FRESH.TRK");
    EXPECT_EQ(guide().target_kind, SaveTarget::new_file);
    press({alt_s});
    EXPECT_EQ(kept().size(), 1u);
    EXPECT_EQ(guide().target_kind, SaveTarget::this_tracks_file);
}

TEST_F(SaveTargets, ACopyThatCannotBeKeptRefusesTheSave) {
    test_support::write_file(dir / "other.trk", track_of(5));
    test_support::write_file(state.path() / "replaced", "a file where the folder should be");
    start();
    to_name_field();
    type("other");
    // Said before the save, in the words the refused save then gives.
    EXPECT_EQ(guide().target_kind, SaveTarget::refused);
    const std::string told = guide().target_refusal;
    EXPECT_EQ(told, "no copy of other.trk can be kept (cannot make " + (state.path() / "replaced").string() +
                        ": a part of the path is not a directory); nothing is written");
    press({alt_s});
    EXPECT_EQ(test_support::status_cells(e), "WRITE ERR!");
    EXPECT_TRUE(file_text(dir / "other.trk") == track_of(5));
    EXPECT_EQ(guide().failure, told);
}

TEST_F(SaveTargets, ASaveTheDirectoryRefusesKeepsNoCopy) {
    // The refused save leaves the file as it was, so a copy of it would only
    // push an older kept track out of the newest 200.
    test_support::write_file(dir / "locked.trk", track_of(5), std::filesystem::perms(0444));
    start();
    to_name_field();
    type("locked  ");
    press({alt_s});
    EXPECT_TRUE(file_text(dir / "locked.trk") == track_of(5));
    EXPECT_FALSE(guide().failure.empty());
    EXPECT_TRUE(kept().empty());
    EXPECT_TRUE(guide().kept.empty());
}

// A save over another track that fails on the way (the write, the sync,
// the rename into place) replaced nothing: the guide claims no replaced
// track, and the copy made for it goes again, so it pushes out no older one.
TEST_F(SaveTargets, ASaveThatFailsOnTheWayKeepsNoCopyAndClaimsNone) {
    using platform::dos::Fault;
    using platform::dos::FaultPoint;
    test_support::write_file(dir / "other.trk", track_of(5));
    start();
    to_name_field();
    type("other   ");
    for (const FaultPoint point : {FaultPoint::write, FaultPoint::fsync, FaultPoint::rename}) {
        dos.inject(Fault::fail(point, EIO));
        press({alt_s});
        EXPECT_EQ(test_support::status_cells(e), "WRITE ERR!");
        EXPECT_TRUE(file_text(dir / "other.trk") == track_of(5));
        EXPECT_TRUE(kept().empty()) << static_cast<int>(point);
        EXPECT_TRUE(guide().kept.empty()) << static_cast<int>(point);
    }
    press({alt_s});  // and without a fault: replaced, and kept
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_EQ(guide().kept, (state.path() / "replaced" / kept().front()).string());
}

// Undoing a load by a typed name gives back the name the restored track was
// opened by, so the next save goes to its own file, not over the loaded one.
TEST_F(SaveTargets, UndoOfALoadGivesBackTheRestoredTracksName) {
    test_support::write_file(dir / "city.trk", track_of(5));
    start();
    press({'3', keys::down, '2', keys::right, '\n', '\r'});  // an edit of alpha: its element copied right
    const std::string edited(e.track.bytes.begin(), e.track.bytes.end());
    to_name_field();
    type("city    ");
    press({alt_l, alt_z});
    EXPECT_TRUE(std::string(e.track.bytes.begin(), e.track.bytes.end()) == edited);
    EXPECT_EQ(guide().file, "alpha.trk");
    EXPECT_TRUE(guide().unsaved);
    EXPECT_EQ(guide().target, "alpha.trk");
    press({alt_s});
    EXPECT_TRUE(file_text(dir / "alpha.trk") == edited);
    EXPECT_TRUE(file_text(dir / "city.trk") == track_of(5));

    // One undo more gives back the name as typed; a save there is another
    // track's and keeps it first.
    press({alt_z});
    EXPECT_EQ(guide().target, "city.trk");
    EXPECT_EQ(guide().target_kind, SaveTarget::another_track);
}

}  // namespace

namespace {

// The session's own facts behind the guide's explanations.
TEST_F(SaveTargets, TheSurprisesAreToldAsTheyHappen) {
    test_support::write_file(dir / "zv.com", "#!/bin/sh\nexit 3\n", std::filesystem::perms(0755));
    start();
    press({keys::alt('R')});
    EXPECT_EQ(guide().game_exit_code, 3);
    press({'\n', '\r'});
    EXPECT_EQ(guide().game_exit_code, std::nullopt) << "the status cells moved on";

    EXPECT_FALSE(guide().no_step);
    e.cursor.step = 0;  // as a click leaves it
    press({'x'});
    EXPECT_TRUE(guide().no_step);
}

}  // namespace

namespace {

// A new track is no file's: typing its old name and saving keeps the old
// track first.
TEST_F(SaveTargets, ANewTrackSavedUnderTheOldNameKeepsTheOldTrack) {
    start();
    press({keys::alt('N')});
    EXPECT_FALSE(guide().file_exists);
    to_name_field();
    type("alpha   ");
    EXPECT_EQ(guide().target_kind, SaveTarget::another_track);
    press({alt_s});
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_TRUE(file_text(state.path() / "replaced" / kept().front()) == additions_test::sample_track());
}

}  // namespace

namespace {

// A scenery name shorter than eight characters, shifted up into the name
// field, ends in zero bytes: no save takes it, and the guide says so first.
TEST_F(SaveTargets, AShiftedUpSceneryNameCutShortIsNoFileName) {
    test_support::write_file(dir / "mine.trk", track_of(3, 0));  // scenery DESERT
    test_support::write_file(dir / "desert.trk", track_of(5));
    start({"mine"});
    press({'3', '2', keys::right, f8});
    EXPECT_EQ(guide().target, "DESERT");
    EXPECT_EQ(guide().target_kind, SaveTarget::no_file_name);
    press({alt_s});
    EXPECT_TRUE(kept().empty());
    EXPECT_TRUE(file_text(dir / "desert.trk") == track_of(5));
    EXPECT_EQ(guide().failure, "not a track file");
}

namespace fs = std::filesystem;

// Each target the save refuses that no scenario's files can hold (a mode, a
// pipe; a directory and a link out are scenarios): the guide says so before
// Alt-S, in the words the refused save then gives, and the save leaves the
// directory as it was and keeps no copy.
struct RefusedTarget {
    const char* what;
    void (*make)(const fs::path& dir);
    const char* typed;   // into the name field
    const char* shown;   // the target as the guide names it
    const char* reason;  // as failure_words gives it
};

class RefusedSave : public SaveTargets, public testing::WithParamInterface<RefusedTarget> {};

TEST_P(RefusedSave, TheGuideSaysBeforehandWhatTheSaveThenGives) {
    const RefusedTarget& target = GetParam();
    target.make(dir.path());
    start();
    to_name_field();
    type(target.typed);
    const std::string before_save = test_support::guide_text(guide(), 200);
    EXPECT_EQ(guide().target_kind, SaveTarget::refused);
    const std::string line = std::string("\nAlt-S cannot write ") + target.shown + ": " + target.reason + "\n";
    EXPECT_NE(before_save.find(line), std::string::npos) << before_save;
    EXPECT_EQ(before_save.find("(replaces"), std::string::npos) << before_save;

    const std::vector<std::string> names = names_in(dir.path());
    press({alt_s});
    EXPECT_EQ(test_support::status_cells(e), "WRITE ERR!");
    EXPECT_EQ(guide().failure, target.reason) << "the save's own words";
    EXPECT_EQ(guide().target_refusal, target.reason) << "and still the guide's";
    EXPECT_EQ(names_in(dir.path()), names);
    EXPECT_TRUE(kept().empty());
    EXPECT_TRUE(guide().kept.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedSave,
    testing::Values(
        RefusedTarget{"a_read_only_file",
                      [](const fs::path& dir) { test_support::write_file(dir / "locked.trk", track_of(5), fs::perms(0444)); },
                      "locked  ", "locked.trk", "file is read-only"},
        RefusedTarget{"a_pipe", [](const fs::path& dir) { ASSERT_EQ(::mkfifo((dir / "pipe.trk").c_str(), 0644), 0); },
                      "pipe    ", "PIPE.TRK", "not a file"}),
    [](const testing::TestParamInfo<RefusedTarget>& param_info) { return std::string(param_info.param.what); });

}  // namespace
