// A disk error that the critical-error guard answers with "ignore": DOS goes
// on as if the transfer had succeeded and reports a full count or a good
// close. Only the cleared disk-ok bit tells, and neither the load nor the save
// may then report success.

#include "editor_fixture.hpp"
#include "files/critical_error_guard.hpp"
#include "files/load_save.hpp"
#include "support/ignoring_dos.hpp"

namespace files_test {
namespace {

using test_support::IgnoringDos;

TEST(IgnoredDiskError, LoadKeepsTheTrackAndShowsNotFound) {
    platform::pc::Pc pc{platform::pc::vga_profile};
    IgnoringDos dos{IgnoringDos::Strike::read};
    core::Editor e{platform::Services{pc, dos}};
    files::install_critical_error_guard(e);
    track::set_element(e.track, 3, 4, 6);
    const track::TrackImage before = e.track;
    e.flags |= core::editor_flags::track_list;

    files::load(e);

    EXPECT_EQ(status_cells(e), "NOT FOUND!");
    EXPECT_EQ(e.track.bytes, before.bytes);
    EXPECT_EQ(e.flags & core::editor_flags::track_list, 0);  // the file did open
    EXPECT_FALSE(e.files.current);
}

TEST(IgnoredDiskError, SaveWhoseCloseFailedShowsWriteError) {
    platform::pc::Pc pc{platform::pc::vga_profile};
    IgnoringDos dos{IgnoringDos::Strike::close};
    core::Editor e{platform::Services{pc, dos}};
    files::install_critical_error_guard(e);

    files::save(e);

    EXPECT_EQ(status_cells(e), "WRITE ERR!");
    EXPECT_FALSE(e.files.current);
}

}  // namespace
}  // namespace files_test
