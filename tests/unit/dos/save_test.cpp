// Saving never loses the old file: a save either completes at its close or
// leaves the previous file byte for byte, with no temporary file behind.

#include <cerrno>

#include "host_dos_fixture.hpp"

namespace dos_test {
namespace {

using platform::dos::Fault;
using platform::dos::FaultPoint;
using platform::dos::HostDos;

// Drives saves through the DOS services by upper-case DOS names, then looks at the result with
// plain host file calls, so a wrong answer of the services cannot hide a wrong directory. The
// tests take one save through its stages: open, write, close, and the loss of the services with no
// close. The listing of the directory is compared whole, so a leftover file fails a test as surely
// as a wrong content. Faults are armed on the fixture's services between those calls. The two
// contents differ in length, 19 and 37 bytes, so a cut or mixed file matches neither.
constexpr std::string_view old_content = "the previous track\n";
constexpr std::string_view new_content = "a new track, longer than the old one\n";

using SaveTest = HostDosTest;

TEST_F(SaveTest, SuccessfulSaveReplacesTheFileAndKeepsItsPermissions) {
    // The mode is deliberately not what a new file usually gets (0644 under umask 022), so a
    // replacement that did not take over the old file's mode would show.
    write_file(dir / "track.trk", old_content, fs::perms(0640));
    EXPECT_TRUE(save("TRACK.TRK", new_content));
    EXPECT_EQ(read_file(dir / "track.trk"), new_content);
    EXPECT_EQ(fs::status(dir / "track.trk").permissions(), fs::perms(0640));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"track.trk"});
}

TEST_F(SaveTest, NothingReachesTheTargetBeforeTheClose) {
    write_file(dir / "track.trk", old_content);
    const auto file = dos.open_file(bytes("TRACK.TRK"), "wb");
    ASSERT_TRUE(file);
    // The write reports all 37 bytes as accepted although the target still holds the old text; a
    // full count therefore says nothing yet about the save.
    EXPECT_EQ(dos.write_file(*file, bytes(new_content), 1), new_content.size());
    EXPECT_EQ(read_file(dir / "track.trk"), old_content);
    EXPECT_EQ(dos.close_file(*file), 0);
    EXPECT_EQ(read_file(dir / "track.trk"), new_content);
}

struct FailureCase {
    const char* what;
    Fault fault;
    // GoogleTest finds this by argument lookup and prints the label in failure messages instead of
    // the raw bytes of the struct.
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }
};

// Each failure, on a file that existed (true) and on a new one (false).
class FailedSave : public HostDosTest, public ::testing::WithParamInterface<std::tuple<FailureCase, bool>> {};

// Runs open, write and close with one fault armed on the way. The open comes first and has to
// succeed in each case, as the faults tested here strike only later.
TEST_P(FailedSave, LeavesThePreviousFileAndNoTemporaryFile) {
    const auto& [failure, existed] = GetParam();
    if (existed) {
        write_file(dir / "track.trk", old_content);
    }
    const auto file = dos.open_file(bytes("TRACK.TRK"), "wb");
    ASSERT_TRUE(file);
    // A write fault must be armed before the data goes in. The others are armed after a complete
    // write, so there the close is the first call that can report them.
    if (failure.fault.point == FaultPoint::write) {
        dos.inject(failure.fault);
        EXPECT_EQ(dos.write_file(*file, bytes(new_content), 1), failure.fault.accepted);
        // The rest of the track may well go through; the save is lost anyway.
        EXPECT_EQ(dos.write_file(*file, bytes(new_content), 1), 0u);
    } else {
        EXPECT_EQ(dos.write_file(*file, bytes(new_content), 1), new_content.size());
        dos.inject(failure.fault);
    }
    // The close is where the caller learns the outcome, so a write that failed earlier has to be
    // remembered until here and not be forgotten by a close that itself meets no error.
    EXPECT_EQ(dos.close_file(*file), EOF);

    if (existed) {
        EXPECT_EQ(read_file(dir / "track.trk"), old_content);
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"track.trk"});
    } else {
        // With no previous file the directory must end up empty: neither a partial track.trk nor a
        // temporary file.
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{});
    }
}

// Nine faults times two starting states make 18 cases. EXDEV on the rename matters because a
// fallback that copied the data over the target would give up the old file.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSave,
    ::testing::Combine(::testing::Values(FailureCase{"write_EIO", Fault::fail(FaultPoint::write, EIO)},
                                         FailureCase{"write_ENOSPC", Fault::fail(FaultPoint::write, ENOSPC)},
                                         FailureCase{"write_EINVAL", Fault::fail(FaultPoint::write, EINVAL)},
                                         FailureCase{"short_write", Fault::short_write(5)},
                                         FailureCase{"fsync_EIO", Fault::fail(FaultPoint::fsync, EIO)},
                                         FailureCase{"close_EIO", Fault::fail(FaultPoint::close, EIO)},
                                         FailureCase{"close_EDQUOT", Fault::fail(FaultPoint::close, EDQUOT)},
                                         FailureCase{"rename_EIO", Fault::fail(FaultPoint::rename, EIO)},
                                         FailureCase{"rename_EXDEV", Fault::fail(FaultPoint::rename, EXDEV)}),
                       ::testing::Bool()),
    [](const auto& param_info) {
        // Gives names such as write_EIO_existing and write_EIO_new. GoogleTest wants them unique
        // and made of letters, digits and underscores, so the labels above must keep to that.
        return std::string(std::get<0>(param_info.param).what) + (std::get<1>(param_info.param) ? "_existing" : "_new");
    });

TEST_F(SaveTest, ASymbolicLinkIsFollowedAndStays) {
    fs::create_directory(dir / "store");
    write_file(dir / "store" / "real.trk", old_content);
    // A relative target counts from the directory of the link, not from the working directory of
    // the test. The chain below reaches the same file in two steps.
    fs::create_symlink("store/real.trk", dir / "link.trk");
    fs::create_symlink("link.trk", dir / "chain.trk");
    fs::create_symlink("store/new.trk", dir / "dangling.trk");

    EXPECT_TRUE(save("LINK.TRK", "first"));
    EXPECT_EQ(read_file(dir / "store" / "real.trk"), "first");
    EXPECT_TRUE(save("CHAIN.TRK", "second"));
    EXPECT_EQ(read_file(dir / "store" / "real.trk"), "second");
    // A link to nothing inside makes its file.
    EXPECT_TRUE(save("DANGLING.TRK", "third"));
    EXPECT_EQ(read_file(dir / "store" / "new.trk"), "third");

    // Renaming the finished file onto the link's own name would put a regular file in its place;
    // the rename has to go to the resolved target.
    EXPECT_TRUE(fs::is_symlink(dir / "link.trk"));
    EXPECT_EQ(fs::read_symlink(dir / "link.trk"), "store/real.trk");
    EXPECT_EQ(fs::read_symlink(dir / "chain.trk"), "link.trk");
    EXPECT_EQ(fs::read_symlink(dir / "dangling.trk"), "store/new.trk");
    // The real file's directory is listed too, since a temporary file could just as well be left
    // there as beside the link.
    EXPECT_EQ(names_in(dir / "store"), (std::vector<std::string>{"new.trk", "real.trk"}));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"chain.trk", "dangling.trk", "link.trk", "store"}));
}

// Where a save lands is asked again at its close: whatever the directory
// holds under the name by then, a link out of it takes nothing there, and
// the file the save began on stays as it was.
TEST_F(SaveTest, ALinkSwappedInBeforeTheCloseLeadsNowhere) {
    TempDir outside;
    write_file(outside / "victim.trk", "outside");
    write_file(dir / "real.trk", old_content);
    write_file(dir / "track.trk", old_content);
    fs::create_symlink("real.trk", dir / "link.trk");

    // A link retargeted, and a file replaced by a link.
    for (const auto& [name, host_name] : {std::pair{"LINK.TRK", "link.trk"}, std::pair{"TRACK.TRK", "track.trk"}}) {
        const auto file = dos.open_file(bytes(name), "wb");
        ASSERT_TRUE(file) << name;
        EXPECT_EQ(dos.write_file(*file, bytes(new_content), 1), new_content.size());
        // The swap falls between a successful write and the close, so a target resolved only at
        // the open would miss it.
        fs::remove(dir / host_name);
        fs::create_symlink(outside / "victim.trk", dir / host_name);
        EXPECT_EQ(dos.close_file(*file), EOF) << name;
        EXPECT_EQ(dos.failure_reason(), "link leads outside the directory");
    }
    EXPECT_EQ(read_file(outside / "victim.trk"), "outside");
    EXPECT_EQ(names_in(outside.path()), std::vector<std::string>{"victim.trk"});
    // The first round began on real.trk through the link, so it must keep its text. The old
    // track.trk was removed by the test itself in the second round, which leaves nothing of it to
    // compare.
    EXPECT_EQ(read_file(dir / "real.trk"), old_content);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"link.trk", "real.trk", "track.trk"}));
}

TEST_F(SaveTest, AnUnfinishedSaveIsDroppedWithTheServices) {
    write_file(dir / "track.trk", old_content);
    {
        // A second set of services in its own scope, destroyed at the brace without a close_file;
        // the fixture's own services would outlive the checks below.
        HostDos other(dir.path());
        const auto file = other.open_file(bytes("TRACK.TRK"), "wb");
        ASSERT_TRUE(file);
        other.write_file(*file, bytes(new_content), 1);
    }
    EXPECT_EQ(read_file(dir / "track.trk"), old_content);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"track.trk"});
}

}  // namespace
}  // namespace dos_test
