// The hidden file of a save killed half-way is cleared away by the next
// start over the directory, and nothing else is: not a live save's, not
// another hidden file, not a file merely named like one.

#include "platform/dos/temporary_file.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "host_dos_fixture.hpp"

namespace dos_test {
namespace {

using platform::dos::HostDos;
using platform::dos::temporary_owner;

TEST(TemporaryNames, OnlyTheSavesOwnNamingHasAnOwner) {
    EXPECT_EQ(temporary_owner(platform::dos::temporary_name()), ::getpid());
    EXPECT_EQ(temporary_owner(".trkedit-123-0.tmp"), 123);
    EXPECT_EQ(temporary_owner(".trkedit-1-42.tmp"), 1);
    for (const char* name : {".trkedit-0-1.tmp", ".trkedit-0123-1.tmp", ".trkedit-123-01.tmp", ".trkedit-123.tmp",
                             ".trkedit-123-0.tmpx", ".trkedit-123-0.tmp~", "trkedit-123-0.tmp", ".trkedit--1.tmp",
                             ".trkedit-12a-0.tmp", ".trkedit-+5-0.tmp", ".trkedit-5--1.tmp", ".trkedit-5-0-1.tmp",
                             ".trkedit-99999999999999-0.tmp", ".trkedit-.tmp", ".TRKEDIT-123-0.TMP"}) {
        EXPECT_EQ(temporary_owner(name), std::nullopt) << name;
    }
}

// A process that has ended: its pid is free until the system hands it out
// again, which it does not do at once.
pid_t ended_process() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(StaleTemporaries, ASaveKilledHalfWayLeavesNothingAfterTheNextStart) {
    TempDir dir;
    write_file(dir / "track.trk", "the previous track");
    const pid_t child = ::fork();
    if (child == 0) {
        HostDos dos(dir.path());
        const auto file = dos.open_file(bytes("TRACK.TRK"), "wb");
        if (file) {
            dos.write_file(*file, bytes("half a new tr"), 1);
        }
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto left = names_in(dir.path());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(temporary_owner(left[0]), child);

    const HostDos next(dir.path());
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"track.trk"});
    EXPECT_EQ(read_file(dir / "track.trk"), "the previous track");
}

// An interactive start asks only once its first screen is up: until then
// the killed save's file stays, and then it goes, once.
TEST(StaleTemporaries, ATidyingLeftForLaterWaitsUntilAsked) {
    TempDir dir;
    const std::string stale = ".trkedit-" + std::to_string(ended_process()) + "-0.tmp";
    write_file(dir / stale, "stale");
    write_file(dir / "track.trk", "track");
    HostDos dos(dir.path(), platform::dos::Tidying::when_asked);
    EXPECT_TRUE(dos.open_file(bytes("TRACK.TRK"), "rb"));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{stale, "track.trk"}));
    dos.remove_stale_temporaries();
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"track.trk"});
    write_file(dir / stale, "stale again");
    dos.remove_stale_temporaries();
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{stale, "track.trk"}));
}

TEST(StaleTemporaries, OnlyRegularFilesOfProcessesThatAreGoneGo) {
    TempDir dir;
    const std::string gone = std::to_string(ended_process());
    const std::string mine = std::to_string(::getpid());
    const std::string stale = ".trkedit-" + gone + "-0.tmp";
    const std::vector<std::string> kept = {
        ".trkedit-" + mine + "-7.tmp",  // this process: a save in progress
        ".trkedit-1-0.tmp",             // init lives
        ".trkedit-" + gone + ".tmp",    // not the naming
        ".trkedit-" + gone + "-0.tmpx",
        ".hidden",
        "track.trk",
    };
    write_file(dir / stale, "stale");
    for (const std::string& name : kept) {
        write_file(dir / name, "kept");
    }
    fs::create_directory(dir / (".trkedit-" + gone + "-1.tmp"));
    fs::create_symlink("track.trk", dir / (".trkedit-" + gone + "-2.tmp"));

    const HostDos dos(dir.path());
    auto expected = kept;
    expected.push_back(".trkedit-" + gone + "-1.tmp");
    expected.push_back(".trkedit-" + gone + "-2.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(dir.path()), expected);
    EXPECT_EQ(read_file(dir / "track.trk"), "kept");
}

}  // namespace
}  // namespace dos_test
