// Names the user did not choose with DOSBox in mind: a game directory or a
// TMPDIR whose path holds what DOSBox's command line would read as commands,
// variables or the end of a line, or a TMPDIR someone else could swap the
// run's directory out of. Each run gives the game's own errorlevel or a
// reason, and nothing outside the game's directory and the run's private
// directory changes.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "files/run_game.hpp"
#include "game_fixture.hpp"
#include "platform/dos/dosbox_run.hpp"
#include "platform/dos/host_dos.hpp"

namespace game_test {
namespace {

// Every entry under `root`, links as their targets' text, files with their bytes.
std::map<std::string, std::string> tree_of(const fs::path& root) {
    std::map<std::string, std::string> tree;
    // With an error code, a directory that cannot be opened or advanced ends the walk instead of
    // throwing out of the test.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path& path = it->path();
        const std::string key = fs::relative(path, root).string();
        // Asked before the other kinds because is_regular_file follows a link: a link to a file
        // would otherwise be recorded as that file's bytes, and a changed target would go unseen.
        if (it->is_symlink()) {
            tree[key] = "-> " + fs::read_symlink(path).string();
        } else if (it->is_regular_file()) {
            tree[key] = test_support::read_file(path).value_or("");
        } else {
            tree[key] = "(directory)";
        }
    }
    return tree;
}

struct GameDirCase {
    const char* what;
    std::string name;  // under the test's directory; "/" makes components
    friend void PrintTo(const GameDirCase& c, std::ostream* os) { *os << c.what; }
};

class HostileGameDirectory : public GameTest, public ::testing::WithParamInterface<GameDirCase> {};

// The game in the track directory itself, as Alt-R runs it there.
TEST_P(HostileGameDirectory, TheGamesOwnErrorlevelAndNothingElseWritten) {
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    const fs::path game_dir = dir / GetParam().name;
    // Names with a slash need several levels: "m/x%1" makes m and then x%1 inside it, and the
    // three-hundred-character case makes a component of 200 and one of 99.
    fs::create_directories(game_dir);
    fs::create_directories(dir / "target");
    test_support::write_file(game_dir / "zv.com", errorlevel_program(7));
    // Taken after all the set-up, so any difference later comes from the run itself.
    const auto before = tree_of(dir.path());

    // A second DOS set on the hostile directory; the fixture's own belongs to the plain track
    // directory above it.
    platform::dos::HostDos there(game_dir);
    EXPECT_EQ(there.run_program("zv.com"), 7) << there.failure_reason();

    EXPECT_EQ(tree_of(dir.path()), before);
    // The run's private directory is made under TMPDIR, which the fixture points at private_root,
    // so an empty listing means the run cleared up after itself.
    EXPECT_TRUE(test_support::names_in(private_root.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostileGameDirectory,
    ::testing::Values(
        // A mount of the test's "target" and a write into it, if the newline ended DOSBox's line.
        GameDirCase{"newline", "a\nmount e target\n/echo pwned> e:\\PWNED.TXT\nb"},
        GameDirCase{"percent_one", "m/x%1"}, GameDirCase{"percent_path", "%PATH%"},
        GameDirCase{"percent_escapes", "Track%20Pack%202"}, GameDirCase{"carriage_return", "cr\rx"},
        GameDirCase{"form_feed", "ff\fx"}, GameDirCase{"ctrl_z", "z\x1az"},
        GameDirCase{"three_hundred_characters", std::string(200, 'd') + "/" + std::string(99, 'e')}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// One place for TMPDIR and what the run must make of it. The function is a plain pointer, so the
// lambdas in the table may capture nothing and get the root as their argument. An empty path from
// it means the place could not be made, and the case is skipped.
struct TmpdirCase {
    const char* what;
    // Makes the TMPDIR under the test's directory and gives its path.
    fs::path (*make)(const fs::path& root);
    const char* reason;  // null: the game runs
    friend void PrintTo(const TmpdirCase& c, std::ostream* os) { *os << c.what; }
};

// The mode is set in a step of its own because the one create_directories gives is cut by the
// umask: 0777 under a umask of 022 would come out as 0755. Only the last component gets the mode.
// The path is handed back so that calls can be nested.
fs::path made(const fs::path& path, fs::perms perms = fs::perms::owner_all) {
    fs::create_directories(path);
    fs::permissions(path, perms);
    return path;
}

// Another user's, as nobody:nogroup (65534) holds it.
fs::path given_to_nobody(const fs::path& path, fs::perms perms) {
    // The mode goes on while the directory is still the caller's own; after the chown a process
    // without privileges could no longer change it.
    made(path, perms);
    // Giving files away normally takes root. On failure the empty path travels through the table's
    // lambdas to the test, which skips the case instead of failing it.
    if (::chown(path.c_str(), 65534, 65534) != 0) {
        return {};
    }
    return path;
}

class HostileTmpdir : public GameTest, public ::testing::WithParamInterface<TmpdirCase> {};

TEST_P(HostileTmpdir, TheGameRunsOrCannotRunWithTheReason) {
    const TmpdirCase& c = GetParam();
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    test_support::write_file(dir / "zv.com", errorlevel_program(7));
    // The place is built before TMPDIR is changed and before the snapshot, so neither the
    // directories nor the links made here count as changes by the run.
    const fs::path tmpdir = c.make(private_root.path());
    if (tmpdir.empty()) {
        GTEST_SKIP() << "files cannot be given to another user here";
    }
    const ScopedEnv hostile_tmpdir("TMPDIR", tmpdir.string());
    const auto before = tree_of(private_root.path());

    files::run_game(e);

    if (c.reason == nullptr) {
        // Eight characters reach just past the digit, which is enough to tell the game's own 7
        // from "CANNOT RUN".
        EXPECT_EQ(test_support::status_cells(e).substr(0, 8), " ERROR 7") << dos.last_run_failure();
    } else {
        EXPECT_EQ(test_support::status_cells(e), "CANNOT RUN");
        EXPECT_NE(dos.last_run_failure().find(c.reason), std::string::npos) << dos.last_run_failure();
    }
    // Holds for refused places as well as for those that run: a refusal must not leave a half-made
    // private directory behind.
    EXPECT_EQ(tree_of(private_root.path()), before);
}

// Mode 0777: anyone who may write here may also rename or remove entries that others own.
constexpr auto world = fs::perms::all;
// Mode 01777, as /tmp usually has: the sticky bit lets an entry be renamed or removed only by its
// owner, the directory's owner or root.
constexpr auto sticky = fs::perms::all | fs::perms::sticky_bit;

INSTANTIATE_TEST_SUITE_P(
    Places, HostileTmpdir,
    ::testing::Values(
        TmpdirCase{"newline", [](const fs::path& r) { return made(r / "t\nmount e /"); },
                   "TMPDIR holds characters DOSBox could read as commands"},
        TmpdirCase{"percent", [](const fs::path& r) { return made(r / "t%1"); },
                   "TMPDIR holds characters DOSBox could read as commands"},
        TmpdirCase{"another_users_without_sticky_bit",
                   [](const fs::path& r) { return given_to_nobody(r / "shared", world); },
                   "TMPDIR lets another user replace what the editor makes in it (it is another user's"},
        TmpdirCase{"the_users_own_writable_by_all", [](const fs::path& r) { return made(r / "open", world); },
                   "writable by others and has no sticky bit"},
        TmpdirCase{"a_link", [](const fs::path& r) {
                       // Here the last component is itself the link, and that alone is refused;
                       // the directory it leads to is the user's own with mode 0700.
                       fs::create_directory_symlink(made(r / "real"), r / "link");
                       return r / "link";
                   }, "TMPDIR is a symbolic link"},
        TmpdirCase{"too_long_for_dosbox", [](const fs::path& r) { return made(r / std::string(200, 'l')); },
                   "TMPDIR is a path too long for DOSBox"},
        // A sticky directory's owner may still rename what others make in it.
        TmpdirCase{"another_users_with_sticky_bit",
                   [](const fs::path& r) { return given_to_nobody(r / "tmp", sticky); },
                   "TMPDIR is another user's, who can rename what the editor makes in it"},
        // The TMPDIR is the user's, but whoever may write in the directory
        // above could rename it away and put their own in its place.
        TmpdirCase{"below_a_directory_another_user_may_write",
                   [](const fs::path& r) {
                       // The parent is given away first and the user's own directory is made
                       // inside it afterwards, so TMPDIR passes when looked at alone and only its
                       // parent gives the reason.
                       return given_to_nobody(r / "shared", world).empty() ? fs::path() : made(r / "shared" / "mine");
                   }, "where another user could put a directory of their own in its place"},
        TmpdirCase{"below_another_users_sticky_directory",
                   [](const fs::path& r) {
                       return given_to_nobody(r / "theirs", sticky).empty() ? fs::path() : made(r / "theirs" / "mine");
                   }, "where another user could put a directory of their own in its place"},
        TmpdirCase{"behind_a_link_into_a_directory_another_user_may_write",
                   [](const fs::path& r) {
                       if (given_to_nobody(r / "shared", world).empty()) {
                           return fs::path();
                       }
                       // The path given names via as the parent, a link that lies in the user's
                       // own directory. Only following it shows that mine really lies in shared,
                       // which another user may write.
                       made(r / "shared" / "mine");
                       fs::create_directory_symlink(r / "shared", r / "via");
                       return r / "via" / "mine";
                   }, "where another user could put a directory of their own in its place"},
        TmpdirCase{"the_users_own_with_sticky_bit", [](const fs::path& r) { return made(r / "tmp", sticky); }, nullptr},
        TmpdirCase{"behind_a_link_to_the_users_own", [](const fs::path& r) {
                       // The same shape as the case before, but with the user's own directories
                       // all along: a link further up the path is no reason to refuse.
                       made(r / "real" / "mine");
                       fs::create_directory_symlink(r / "real", r / "via");
                       return r / "via" / "mine";
                   }, nullptr}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

TEST_F(GameTest, TheRuntimeDirectoryIsUsedOnlyWhenItIsTheUsersOwn0700) {
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    test_support::write_file(dir / "zv.com", errorlevel_program(7));
    const test_support::TempDir runtime_dir;
    // The fixture unsets this variable; set here, it takes effect until the end of the test.
    const ScopedEnv runtime_env("XDG_RUNTIME_DIR", runtime_dir.path().string());
    // TMPDIR would be refused: only the runtime directory can have held the run.
    const ScopedEnv refused_tmpdir("TMPDIR", made(private_root.path() / "no%good").string());
    // With mode 0700 the runtime directory holds the run. With 0777 it is passed over, the run
    // falls back to the TMPDIR with a percent sign, and that is refused.
    for (const auto& [mode, status] : {std::pair{fs::perms::owner_all, " ERROR 7"}, {world, "CANNOT RUN"}}) {
        fs::permissions(runtime_dir.path(), mode);
        files::run_game(e);
        // Both sides are cut to eight characters, so the refusal is compared as "CANNOT R".
        EXPECT_EQ(test_support::status_cells(e).substr(0, 8), std::string(status).substr(0, 8));
        EXPECT_TRUE(test_support::names_in(runtime_dir.path()).empty());
    }
}

TEST_F(GameTest, ARunRemovesTheRunDirectoriesThatKilledEditorsLeft) {
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    test_support::write_file(dir / "zv.com", errorlevel_program(7));
    // The child exits at once and is reaped, which leaves a process number that was real but
    // belongs to no running process.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const std::string stale = "trkedit-run-" + std::to_string(gone) + "-abc123";
    // The test's parent process is still running, so a directory under its number must be kept.
    const std::string alive = "trkedit-run-" + std::to_string(::getppid()) + "-abc123";
    // Besides the dead and the living owner there is a name with the prefix but no process number,
    // and one without the prefix; neither may be removed.
    for (const std::string& name : {stale, alive, std::string("trkedit-run-abc123"), std::string("other")}) {
        made(private_root / name);
        // A file inside makes each directory non-empty, so the stale one goes only if its contents
        // are removed too.
        test_support::write_file(private_root / name / "RUN.BAT", "kept");
    }
    files::run_game(e);
    EXPECT_EQ(test_support::status_cells(e).substr(0, 8), " ERROR 7");
    EXPECT_EQ(test_support::names_in(private_root.path()),
              (std::vector<std::string>{"other", alive, "trkedit-run-abc123"}));
}

TEST_F(GameTest, DosboxFoundThroughARelativePathElementStillStarts) {
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    test_support::write_file(dir / "zv.com", errorlevel_program(7));
    const ScopedEnv search("PATH", fs::relative(dosbox, fs::current_path()).string());
    // Makes sure the case tests what it says: with an absolute PATH the run would succeed and
    // prove nothing about relative elements.
    ASSERT_NE(std::getenv("PATH")[0], '/');
    EXPECT_EQ(dos.run_program("zv.com"), 7) << dos.failure_reason();
}

TEST_F(GameTest, CNotMountedIsCannotRunNeverReturnOk) {
    ASSERT_FALSE(dosbox.empty()) << "dosbox is not installed (make deps installs it)";
    // The directory "gone" is never made, so drive C: has nothing to mount. DOSBox itself still
    // starts, and the missing game must come back as -1 with a reason, not as errorlevel 0.
    const auto outcome = platform::dos::run_under_dosbox((dir / "gone").string(), "zv.com", nullptr, nullptr);
    EXPECT_EQ(outcome.code, -1);
    EXPECT_NE(outcome.reason.find("DOSBox found no ZV.COM on drive C:"), std::string::npos) << outcome.reason;
    EXPECT_TRUE(test_support::names_in(private_root.path()).empty());
}

}  // namespace
}  // namespace game_test
