// The track in memory when the session ends without Alt-X: kept in a rescue
// track when it differs from its file, never written over that file, and
// never over an earlier rescue.

#include "editor_fixture.hpp"
#include "files/load_save.hpp"
#include "files/rescue.hpp"

namespace files_test {
namespace {

class Rescue : public EditorTest {
protected:
    std::string image() const { return {e.track.bytes.begin(), e.track.bytes.end()}; }
};

TEST_F(Rescue, NothingToKeepWhenTheTrackIsAsItsFileOrNothingWasEdited) {
    EXPECT_EQ(files::rescue_unsaved_track(e), std::nullopt);  // nothing loaded, nothing edited

    track_file("alpha.trk", 7);
    put(32, 0, "ALPHA   ");
    files::load(e);
    EXPECT_EQ(files::rescue_unsaved_track(e), std::nullopt);
    EXPECT_EQ(dos_test::names_in(dir.path()), std::vector<std::string>{"alpha.trk"});
}

TEST_F(Rescue, AnEditedTrackGoesToTheFirstFreeRescueTrackAndItsFileStays) {
    track_file("alpha.trk", 7);
    const auto original = dos_test::read_file(dir / "alpha.trk");
    put(32, 0, "ALPHA   ");
    files::load(e);
    track::set_element(e.track, 3, 3, 6);
    dos_test::write_file(dir / "RESCUE.TRK", "an earlier rescue");

    EXPECT_EQ(files::rescue_unsaved_track(e), std::optional<std::string_view>("RESCUE1.TRK"));
    EXPECT_EQ(dos_test::read_file(dir / "RESCUE1.TRK"), image());
    EXPECT_EQ(dos_test::read_file(dir / "RESCUE.TRK"), "an earlier rescue");
    EXPECT_EQ(dos_test::read_file(dir / "alpha.trk"), original);
}

TEST_F(Rescue, ATrackEditedBeforeAnySaveIsKept) {
    track::set_terrain(e.track, 0, 0, 1);
    EXPECT_EQ(files::rescue_unsaved_track(e), std::optional<std::string_view>("RESCUE.TRK"));
    EXPECT_EQ(dos_test::read_file(dir / "RESCUE.TRK"), image());
}

TEST_F(Rescue, AFailedRescueTrackMovesOnToTheNext) {
    track::set_terrain(e.track, 0, 0, 1);
    dos.inject(platform::dos::Fault::fail(platform::dos::FaultPoint::write, ENOSPC));
    // The first rescue track fails; the next one is tried and goes through.
    EXPECT_EQ(files::rescue_unsaved_track(e), std::optional<std::string_view>("RESCUE1.TRK"));
    EXPECT_EQ(dos_test::names_in(dir.path()), std::vector<std::string>{"RESCUE1.TRK"});
}

}  // namespace
}  // namespace files_test
