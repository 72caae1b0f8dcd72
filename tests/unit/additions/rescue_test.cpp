// The track in memory when the session ends without Alt-X: kept in a rescue
// track when it differs from its file, never written over that file, and
// never over an earlier rescue.

#include "additions/rescue.hpp"
#include "files/critical_error_guard.hpp"
#include "files/editor_fixture.hpp"
#include "files/load_save.hpp"
#include "support/ignoring_dos.hpp"

namespace additions_test {
namespace {

using files_test::EditorTest;

using Outcome = additions::RescueResult::Outcome;

class Rescue : public EditorTest {
protected:
    std::string image() const { return {e.track.bytes.begin(), e.track.bytes.end()}; }
    // The rescue track written, or what became of the rescue.
    std::string rescued() {
        const additions::RescueResult result = additions::rescue_unsaved_track(e);
        switch (result.outcome) {
        case Outcome::kept:
            return result.name;
        case Outcome::nothing_to_keep:
            return "nothing to keep";
        case Outcome::not_written:
            return "not written";
        }
        return "?";
    }
};

TEST_F(Rescue, NothingToKeepWhenTheTrackIsAsItsFileOrNothingWasEdited) {
    EXPECT_EQ(rescued(), "nothing to keep");  // nothing loaded, nothing edited

    track_file("alpha.trk", 7);
    put(32, 0, "ALPHA   ");
    files::load(e);
    EXPECT_EQ(rescued(), "nothing to keep");
    EXPECT_EQ(test_support::names_in(dir.path()), std::vector<std::string>{"alpha.trk"});
}

TEST_F(Rescue, AnEditedTrackGoesToTheFirstFreeRescueTrackAndItsFileStays) {
    track_file("alpha.trk", 7);
    const auto original = test_support::read_file(dir / "alpha.trk");
    put(32, 0, "ALPHA   ");
    files::load(e);
    track::set_element(e.track, 3, 3, 6);
    test_support::write_file(dir / "RESCUE.TRK", "an earlier rescue");

    EXPECT_EQ(rescued(), "RESCUE1.TRK");
    EXPECT_EQ(test_support::read_file(dir / "RESCUE1.TRK"), image());
    EXPECT_EQ(test_support::read_file(dir / "RESCUE.TRK"), "an earlier rescue");
    EXPECT_EQ(test_support::read_file(dir / "alpha.trk"), original);
}

TEST_F(Rescue, ATrackEditedBeforeAnySaveIsKept) {
    track::set_terrain(e.track, 0, 0, 1);
    EXPECT_EQ(rescued(), "RESCUE.TRK");
    EXPECT_EQ(test_support::read_file(dir / "RESCUE.TRK"), image());
}

TEST_F(Rescue, AFailedRescueTrackMovesOnToTheNext) {
    track::set_terrain(e.track, 0, 0, 1);
    dos.inject(platform::dos::Fault::fail(platform::dos::FaultPoint::write, ENOSPC));
    // The first rescue track fails; the next one is tried and goes through.
    EXPECT_EQ(rescued(), "RESCUE1.TRK");
    EXPECT_EQ(test_support::names_in(dir.path()), std::vector<std::string>{"RESCUE1.TRK"});
}

// Ten earlier rescues do not stop the eleventh; the number eats into the
// name once the eight characters are full, so the names never run out.
TEST_F(Rescue, TheNamesGoOnPastRescue9) {
    track::set_terrain(e.track, 0, 0, 1);
    for (std::uint32_t n = 0; n <= 9; ++n) {
        test_support::write_file(dir / additions::rescue_name(n), "an earlier rescue");
    }
    EXPECT_EQ(rescued(), "RESCUE10.TRK");
    EXPECT_EQ(test_support::read_file(dir / "RESCUE10.TRK"), image());

    const std::pair<std::uint32_t, const char*> names[] = {
        {0, "RESCUE.TRK"},      {1, "RESCUE1.TRK"},        {99, "RESCUE99.TRK"},       {100, "RESCU100.TRK"},
        {9999, "RESC9999.TRK"}, {1234567, "R1234567.TRK"}, {12345678, "12345678.TRK"},
    };
    for (const auto& [n, name] : names) {
        EXPECT_EQ(additions::rescue_name(n), name) << n;
    }
}

// A directory that takes no file at all (here: gone) is not asked for ever,
// and the caller learns that the track could not be kept.
TEST_F(Rescue, NothingWritableIsToldAsSuch) {
    track::set_terrain(e.track, 0, 0, 1);
    std::filesystem::remove(dir.path());
    EXPECT_EQ(rescued(), "not written");
    std::filesystem::create_directory(dir.path());
}

// A later version of the same work goes over the rescue track written
// before; a write that fails leaves that earlier version as it was.
TEST_F(Rescue, ARescueTrackIsWrittenOverOnlyWhole) {
    test_support::write_file(dir / "RESCUE.TRK", "an earlier version");
    track::set_terrain(e.track, 0, 0, 1);
    dos.inject(platform::dos::Fault::fail(platform::dos::FaultPoint::write, ENOSPC));
    EXPECT_FALSE(additions::write_rescue_track(e, "RESCUE.TRK"));
    EXPECT_EQ(test_support::read_file(dir / "RESCUE.TRK"), "an earlier version");

    EXPECT_TRUE(additions::write_rescue_track(e, "RESCUE.TRK"));
    EXPECT_EQ(test_support::read_file(dir / "RESCUE.TRK"), image());
}

// A disk error the guard told DOS to ignore leaves a full count and a good
// close behind: the rescue track is not taken as written all the same. And a
// disk error of an earlier operation does not spoil a good write.
TEST(RescueTrackWrite, IsWrittenOnlyWhenNoDiskErrorStruck) {
    using Strike = test_support::IgnoringDos::Strike;
    const std::pair<Strike, bool> cases[] = {{Strike::nowhere, true}, {Strike::write, false}, {Strike::close, false}};
    for (const auto& [strike, written] : cases) {
        platform::pc::Pc pc{platform::pc::vga_profile};
        test_support::IgnoringDos dos{strike};
        core::Editor e{platform::Services{pc, dos}};
        files::install_critical_error_guard(e);
        e.flags = static_cast<std::uint8_t>(e.flags & ~core::editor_flags::disk_ok);
        EXPECT_EQ(additions::write_rescue_track(e, "RESCUE.TRK"), written) << static_cast<int>(strike);
    }
}

}  // namespace
}  // namespace additions_test
