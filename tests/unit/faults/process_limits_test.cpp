// Saves a real process may not make, met as the user meets them rather than
// through the fault hook: another user's track in a directory the user may
// write (a rename would replace it and give it a new owner), the user's own
// track without write permission for the user, and a file size limit (with
// SIGXFSZ ignored the write fails with EFBIG). Each runs in a child: the
// identity or the limit must not reach the test process.

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "fault_support.hpp"
#include "files/load_save.hpp"
#include "in_child.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "shell/main_loop.hpp"

namespace faults_test {
namespace {

// The user and group "nobody" by their usual numbers; no entry in the
// password file is needed to take them.
constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

bool running_as_root() { return ::geteuid() == 0; }

// In a child: as root, become nobody, who can write `dir` but owns nothing
// in it; as anyone else, stay who we are.
bool unprivileged(Findings& findings, const fs::path& dir) {
    if (running_as_root() &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(nogroup, nogroup, nogroup) != 0 ||
         ::setresuid(nobody, nobody, nobody) != 0)) {
        findings.skip("cannot take another user's identity here");
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        findings.skip("the test directory is out of the unprivileged user's reach");
        return false;
    }
    return true;
}

// A directory anyone may write, as a shared one or the user's own would be.
void open_to_all(const test_support::TempDir& dir) {
    fs::permissions(dir.path(), fs::perms::all);
}

struct Outcome {
    std::string status;
    std::string reason;
    std::string told;  // what the DOS said of the save before it was made: the guide's words
};

// An editor over `dir` that saves an edited track under `name` (8
// characters, as the name field holds them).
Outcome save_in(const fs::path& dir, const std::string& name) {
    platform::pc::Pc pc(platform::pc::vga_profile, true);
    platform::dos::HostDos dos(dir);
    core::Editor e(platform::Services{pc, dos});
    const std::vector<const char*> arguments = {"-n"};
    shell::start_up(e, arguments);
    auto at = display::name_field_offset;
    for (const char ch : name) {
        display::set_page_byte(e, at, static_cast<std::uint8_t>(ch));
        at = static_cast<std::uint16_t>(at + 2);
    }
    track::set_element(e.track, 1, 2, 6);
    std::vector<std::uint8_t> dos_name(name.begin(), name.end());
    dos_name.insert(dos_name.end(), {'.', 't', 'r', 'k', 0});
    const auto refusal = dos.save_refusal(dos_name);
    files::save(e);
    return {status_cells(e), std::string(dos.failure_reason()), refusal ? refusal->reason : "none"};
}

TEST(ProcessLimits, AnotherUsersTrackInAWritableDirectoryIsNeverReplaced) {
    if (!running_as_root()) {
        GTEST_SKIP() << "only root can make a file of another user to test with";
    }
    test_support::TempDir dir;
    open_to_all(dir);
    test_support::write_file(dir / "ROOTFILE.TRK", track_bytes('r'));  // root's, mode 0644
    const Tree before = tree_of(dir.path());

    const std::string report = in_child([&](Findings& findings) {
        if (!unprivileged(findings, dir.path())) {
            return;
        }
        const Outcome theirs = save_in(dir.path(), "ROOTFILE");
        findings.expect(theirs.status == write_error, "another user's track was replaced: " + theirs.status);
        findings.expect(theirs.reason == "file belongs to another user", "reason: " + theirs.reason);
        // The directory is the user's to write: a track of the user's own goes in.
        const Outcome own = save_in(dir.path(), "MINE    ");
        findings.expect(own.status == saved, "the user's own track was not saved: " + own.reason);
    });
    if (report.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << report;
    }
    EXPECT_EQ(report, "");

    Tree after = tree_of(dir.path());
    ASSERT_EQ(after.erase("MINE.TRK"), 1u);
    EXPECT_EQ(after, before);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "ROOTFILE.TRK").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u) << "the track changed owner";
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// Writable by the group, but not by its owner: the mode bits alone would let
// the save through, and a rename would.
TEST(ProcessLimits, TheUsersOwnTrackWithoutWritePermissionForTheUserStays) {
    test_support::TempDir dir;
    open_to_all(dir);
    const std::string report = in_child([&](Findings& findings) {
        if (!unprivileged(findings, dir.path())) {
            return;
        }
        test_support::write_file(dir / "ALPHA.TRK", track_bytes('a'), fs::perms(0464));
        const Outcome outcome = save_in(dir.path(), "ALPHA   ");
        findings.expect(outcome.status == write_error, "the track was replaced: " + outcome.status);
        findings.expect(outcome.reason == "file is not writable", "reason: " + outcome.reason);
    });
    if (report.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << report;
    }
    EXPECT_EQ(report, "");
    EXPECT_EQ(tree_of(dir.path()), (Tree{{"ALPHA.TRK", track_bytes('a')}}));
}

// A directory the user may not write: the save, a new file or a
// replacement, is refused before anything is written, and the DOS says so
// beforehand in the same words, as the guide shows them.
TEST(ProcessLimits, ADirectoryTheUserMayNotWriteRefusesTheSaveAndSaysSoBeforehand) {
    test_support::TempDir parent;
    open_to_all(parent);
    const fs::path dir = parent / "closed";
    fs::create_directory(dir);
    test_support::write_file(dir / "ALPHA.TRK", track_bytes('a'), fs::perms(0666));  // the file anyone may write
    fs::permissions(dir, fs::perms(0555));
    const Tree before = tree_of(dir);
    const std::string report = in_child([&](Findings& findings) {
        if (!unprivileged(findings, parent.path())) {
            return;
        }
        for (const std::string name : {"ALPHA   ", "NEWONE  "}) {
            const Outcome outcome = save_in(dir, name);
            findings.expect(outcome.status == write_error, name + " was saved: " + outcome.status);
            findings.expect(outcome.reason == "directory is not writable", name + " reason: " + outcome.reason);
            findings.expect(outcome.told == outcome.reason, name + " told beforehand: " + outcome.told);
        }
    });
    fs::permissions(dir, fs::perms(0755));
    if (report.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << report;
    }
    EXPECT_EQ(report, "");
    EXPECT_EQ(tree_of(dir), before);
}

TEST(ProcessLimits, ASaveOverTheFileSizeLimitFailsAndLeavesNoTemporaryFile) {
    test_support::TempDir dir;
    test_support::write_file(dir / "ALPHA.TRK", track_bytes('a'));
    const Tree before = tree_of(dir.path());
    const std::string report = in_child([&](Findings& findings) {
        // Smaller than a track: the temporary file stops growing at 1024 bytes.
        const rlimit limit{1024, 1024};
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            findings.skip("cannot limit the file size here");
            return;
        }
        const Outcome outcome = save_in(dir.path(), "ALPHA   ");
        findings.expect(outcome.status == write_error, "a save over the limit: " + outcome.status);
        findings.expect(outcome.reason == "file too large for this disk or limit", "reason: " + outcome.reason);
    });
    if (report.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << report;
    }
    EXPECT_EQ(report, "");
    EXPECT_EQ(tree_of(dir.path()), before);
}

}  // namespace
}  // namespace faults_test
