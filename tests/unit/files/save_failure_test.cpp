// A save that fails at open, write or close: "WRITE ERR!", the old file as it
// was, no file left open, and the next save on a sound disk goes through.

#include <cerrno>
#include <ostream>

#include "editor_fixture.hpp"
#include "files/critical_error_guard.hpp"
#include "files/load_save.hpp"

namespace files_test {
namespace {

using platform::dos::Fault;
using platform::dos::FaultPoint;

struct SaveCase {
    const char* what;
    Fault fault;
    friend void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.what; }
};

class SaveFailure : public EditorTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveFailure, ShowsWriteErrorKeepsTheOldFileAndLeavesNothingOpen) {
    // As long as a whole track and all one letter, so a cut or partly written file cannot compare
    // equal to it.
    const std::string old(track::track_size, 'o');
    dos_test::write_file(dir / "alpha.trk", old);
    files::install_critical_error_guard(e);
    // The name field is eight cells, padded with blanks; the file it leads to is alpha.trk.
    put(32, 0, "ALPHA   ");
    track::set_element(e.track, 0, 0, 6);
    // Any value but zero will do: the check after the failed save then shows that the count was
    // really cleared.
    e.keyboard.repeat_count = 3;

    // Nothing takes the fault back before the second save, so that save passes only if the first
    // one used the fault up.
    dos.inject(GetParam().fault);
    files::save(e);

    EXPECT_EQ(status(), "WRITE ERR!");
    EXPECT_EQ(dos_test::read_file(dir / "alpha.trk"), old);
    // The complete listing, so a leftover temporary or partial file under any name fails the test.
    EXPECT_EQ(dos_test::names_in(dir.path()), std::vector<std::string>{"alpha.trk"});
    EXPECT_FALSE(e.files.current);
    EXPECT_EQ(e.keyboard.repeat_count, 0);

    files::save(e);

    EXPECT_EQ(status(), "  SAVED \xFB ");
    const auto saved = dos_test::read_file(dir / "alpha.trk");
    // Must be an ASSERT: the next check dereferences the optional, which is undefined when the
    // file could not be read.
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, std::string(e.track.bytes.begin(), e.track.bytes.end()));
    EXPECT_FALSE(e.files.current);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFailure,
    testing::Values(SaveCase{"open_write_protected", Fault::fail(FaultPoint::open, EROFS)},
                    SaveCase{"open_refused", Fault::fail(FaultPoint::open, EACCES)},
                    SaveCase{"write_disk_full", Fault::fail(FaultPoint::write, ENOSPC)},
                    SaveCase{"write_short", Fault::short_write(100)},
                    SaveCase{"close_io_error", Fault::fail(FaultPoint::close, EIO)}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace files_test
