// INT 21h AH=4Bh/4Dh: finding the game, running it with the terminal handed
// over, and its return code.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "host_dos_fixture.hpp"
#include "support/scoped_env.hpp"
#include "platform/front_end.hpp"

namespace dos_test {
namespace {

using test_support::ScopedEnv;

std::string script(std::string_view body) { return "#!/bin/sh\n" + std::string(body) + "\n"; }

struct ProgramFile {
    std::string path;  // inside the test directory, which is the working directory
    std::string content;
    fs::perms perms = fs::perms(0755);
};

struct RunCase {
    const char* what;
    std::vector<ProgramFile> files;  // content "/" makes a directory
    std::vector<std::string> path;   // PATH elements inside the test directory; "" stays empty
    int expected;
    const char* reason = "";  // words of the reason kept when it cannot run
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.what; }
};

class RunProgram : public HostDosTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunProgram, FindsRunsAndReturnsTheCode) {
    fs::create_directories(dir / "p1");
    fs::create_directories(dir / "p2");
    for (const auto& file : GetParam().files) {
        if (file.content == "/") {
            fs::create_directory(dir / file.path);
        } else {
            write_file(dir / file.path, file.content, file.perms);
        }
    }
    std::string path;
    for (const auto& element : GetParam().path) {
        path += (path.empty() ? "" : ":") + (element.empty() ? "" : (dir / element).string());
    }
    const ScopedEnv search_path("PATH", path);
    EXPECT_EQ(dos.run_program("zv.com"), GetParam().expected);
    if (GetParam().expected == -1) {
        EXPECT_NE(dos.failure_reason().find(GetParam().reason), std::string::npos) << dos.failure_reason();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, RunProgram,
    ::testing::Values(
        RunCase{"current_directory_first", {{"zv.com", script("exit 1")}, {"p1/zv.com", script("exit 2")}}, {"p1"}, 1},
        RunCase{"path_in_order", {{"p1/zv.com", script("exit 2")}, {"p2/zv.com", script("exit 3")}}, {"p1", "p2"}, 2},
        RunCase{"path_in_order_reversed", {{"p1/zv.com", script("exit 2")}, {"p2/zv.com", script("exit 3")}},
                {"p2", "p1"}, 3},
        RunCase{"name_in_any_case", {{"p1/ZV.COM", script("exit 4")}}, {"p1"}, 4},
        RunCase{"empty_path_elements_skipped", {{"p2/zv.com", script("exit 5")}}, {"", "p1", "", "p2", ""}, 5},
        RunCase{"a_directory_is_no_program", {{"p1/zv.com", "/"}, {"p2/zv.com", script("exit 6")}}, {"p1", "p2"}, 6},
        RunCase{"exit_status", {{"zv.com", script("exit 7")}}, {}, 7},
        // The editor ignores the keyboard's interrupt during the run; the game must not.
        RunCase{"death_by_signal", {{"zv.com", script("kill -INT $$")}}, {}, 128 + SIGINT},
        RunCase{"no_execute_permission", {{"zv.com", script("exit 0"), fs::perms(0644)}}, {}, -1,
                "without its execute permission"},
        RunCase{"exec_format_error", {{"zv.com", "\x7f" "ELF but no more"}}, {}, -1, "could not be started"},
        // Neither ELF nor "#!": a DOS program, which needs DOSBox along PATH.
        RunCase{"anything_else_is_for_dosbox", {{"zv.com", "exit 0\n"}}, {}, -1, "DOSBox is not installed"},
        RunCase{"the_first_file_found_is_the_one",
                {{"zv.com", script("exit 0"), fs::perms(0644)}, {"p1/zv.com", script("exit 2")}}, {"p1"}, -1},
        RunCase{"not_found", {{"p1/zv.exe", script("exit 0")}}, {"p1", "p2"}, -1, "neither in this directory"}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// Notes what the terminal's owner saw: whether the game had run yet.
class RecordingFrontEnd : public platform::FrontEnd {
public:
    explicit RecordingFrontEnd(fs::path marker) : marker_(std::move(marker)) {}
    void pump(bool) override {}
    void suspend() override { log.emplace_back(fs::exists(marker_) ? "suspend after run" : "suspend"); }
    void resume() override { log.emplace_back(fs::exists(marker_) ? "resume after run" : "resume"); }
    std::vector<std::string> log;

private:
    fs::path marker_;
};

using RunProgramTest = HostDosTest;

TEST_F(RunProgramTest, TheTerminalIsHandedOverAroundTheRun) {
    RecordingFrontEnd front_end(dir / "ran");
    dos.set_front_end(&front_end);
    write_file(dir / "zv.com", script(": > ran"), fs::perms(0755));
    EXPECT_EQ(dos.run_program("zv.com"), 0);
    EXPECT_EQ(front_end.log, (std::vector<std::string>{"suspend", "resume after run"}));

    // Nothing to run, nothing to hand over.
    front_end.log.clear();
    EXPECT_EQ(dos.run_program("other.com"), -1);
    EXPECT_TRUE(front_end.log.empty());
}

// The game as a shell that reads its commands from standard input: its $0 is
// argument 0 exactly as given, which a script's own $0 could not show.
TEST_F(RunProgramTest, ArgumentsDirectoryEnvironmentAndNoTrackDescriptors) {
    fs::create_symlink("/bin/sh", dir / "zv.com");
    write_file(dir / "a.trk", "a");
    write_file(dir / "probe", R"sh(printf '%s\n' "$0" "$#" "$(pwd -P)" "$TRKEDIT_PROBE" > report
for f in /proc/$$/fd/*; do
  l=$(readlink "$f")
  case "$l" in *.trk|*.TRK|*/.trkedit-*|"$(pwd -P)") echo "inherited $l" >> report;; esac
done
)sh");
    const ScopedEnv probe("TRKEDIT_PROBE", "from the editor");
    const auto reading = dos.open_file(bytes("A.TRK"), "rb");
    const auto writing = dos.open_file(bytes("B.TRK"), "wb");
    ASSERT_TRUE(reading && writing);

    const int saved_stdin = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
    const int commands = ::open((dir / "probe").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(saved_stdin, 0);
    ASSERT_GE(commands, 0);
    ::dup2(commands, 0);
    const auto result = dos.run_program("zv.com");
    ::dup2(saved_stdin, 0);
    ::close(saved_stdin);
    ::close(commands);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(read_file(dir / "report"), "zv.com\n0\n" + fs::canonical(dir.path()).string() + "\nfrom the editor\n");
    EXPECT_EQ(dos.close_file(*reading), 0);
    EXPECT_EQ(dos.close_file(*writing), 0);
}

// Waits at most ten seconds for `pid` to change as `options` asks.
bool changed(pid_t pid, int options, int& status) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < give_up) {
        if (::waitpid(pid, &status, options | WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Ctrl-Z stops the whole foreground job: the game and the editor waiting for
// it. An editor that kept waiting for its stopped game would never give the
// shell its prompt back; `fg` continues both, and the game's code comes back.
TEST_F(RunProgramTest, AGameStoppedByCtrlZStopsTheEditorTooUntilContinued) {
    write_file(dir / "zv.com", script("kill -TSTP $$\nexit 7"), fs::perms(0755));
    const pid_t editor = ::fork();
    ASSERT_GE(editor, 0);
    if (editor == 0) {
        // A job of its own, as a shell starts one.
        ::setpgid(0, 0);
        ::_exit(dos.run_program("zv.com") & 0xFF);
    }
    ::setpgid(editor, editor);
    int status = 0;
    const bool stopped = changed(editor, WUNTRACED, status) && WIFSTOPPED(status);
    EXPECT_TRUE(stopped);
    ::killpg(editor, SIGCONT);  // fg
    if (!stopped) {
        ::killpg(editor, SIGKILL);
    }
    ASSERT_TRUE(changed(editor, 0, status));
    if (stopped) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 7);
    }
}

}  // namespace
}  // namespace dos_test
