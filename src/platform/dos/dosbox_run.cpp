#include "platform/dos/dosbox_run.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/dos/child_process.hpp"
#include "platform/dos/dos_name.hpp"
#include "platform/dos/private_directory.hpp"
#include "platform/dos/run_base.hpp"
#include "platform/dos/search_path.hpp"
#include "platform/dos/unique_fd.hpp"

extern char** environ;

namespace platform::dos {
namespace {

constexpr char batch_name[] = "RUN.BAT";
constexpr char errorlevel_name[] = "ERRLEVEL.TXT";
constexpr char log_name[] = "DOSBOX.LOG";
// The link to the game's directory: what DOSBox mounts as C:, so that no
// character of the user's path ever reaches DOSBox's command line.
constexpr char game_link_name[] = "GAME";
// What the batch writes instead of an errorlevel when C: holds no game.
constexpr std::string_view no_game_result = "NOGAME";
// DOSBox's console output is read back only for why it failed; a game that
// fills it is not read whole.
constexpr std::size_t log_read_limit = 64 * 1024;

// The first executable file called `name` along PATH, as an absolute path:
// DOSBox starts in the private directory, where a relative one would no
// longer mean the same.
std::optional<std::string> find_along_path(const char* name) {
    for (const std::string_view element : search_path_directories(std::getenv("PATH"))) {
        const auto dir = absolute_directory(element);
        if (!dir) {
            continue;
        }
        const std::string candidate = *dir + "/" + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Whether `name` can stand in the batch file as the one DOS name it is.
bool dos_program_name(std::string_view name) {
    return !name.empty() && name.size() <= 12 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

std::string upper(std::string_view name) {
    std::string out;
    for (const char c : name) {
        out += static_cast<char>(upper_ascii(static_cast<std::uint8_t>(c)));
    }
    return out;
}

std::string read_start(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The editor's environment for DOSBox. SDL 1.2, which Debian's DOSBox is
// built on, falls back to drawing in the terminal with characters when it
// finds no window system, which would run the game unseen in our log; so
// unless the user chose a video driver, DOSBox is held to X (Wayland
// desktops offer X too). Nothing when there is no display at all.
std::optional<std::vector<std::string>> dosbox_environment() {
    std::vector<std::string> env;
    bool driver_chosen = false;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        env.emplace_back(*entry);
        driver_chosen = driver_chosen || std::strncmp(*entry, "SDL_VIDEODRIVER=", 16) == 0;
    }
    if (!driver_chosen) {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0') {
            return std::nullopt;
        }
        env.emplace_back("SDL_VIDEODRIVER=x11");
    }
    return env;
}

std::string signal_words(int signal) {
#ifdef __EMSCRIPTEN__  // the browser's C library names no signals
    const char* name = nullptr;
#else
    const char* name = ::sigabbrev_np(signal);
#endif
    return "signal " + std::to_string(signal) + (name != nullptr ? " (SIG" + std::string(name) + ")" : "");
}

}  // namespace

std::string errorlevel_batch(std::string_view dos_program) {
    const std::string program(dos_program);
    std::string batch = "@echo off\r\nif not exist C:\\" + program + " goto nogame\r\n" + program + "\r\n";
    for (int level = 255; level >= 1; --level) {
        batch += "if errorlevel " + std::to_string(level) + " goto e" + std::to_string(level) + "\r\n";
    }
    for (int level = 0; level <= 255; ++level) {
        batch += ":e" + std::to_string(level) + "\r\necho " + std::to_string(level) + ">Y:\\" + errorlevel_name +
                 "\r\ngoto done\r\n";
    }
    batch += ":nogame\r\necho " + std::string(no_game_result) + ">Y:\\" + errorlevel_name + "\r\n";
    batch += ":done\r\nexit\r\n";
    return batch;
}

bool batch_found_no_game(std::string_view text) { return text.starts_with(no_game_result); }

std::optional<int> parse_errorlevel(std::string_view text) {
    int value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> dosbox_arguments(const std::string& private_dir) {
    assert(plain_path(private_dir));
    return {
        "-c", "mount -u c > nul",
        "-c", "mount -u y > nul",
        "-c", "mount c " + private_dir + "/" + game_link_name,
        "-c", "mount y " + private_dir,
        "-c", "c:",
        "-c", std::string("y:\\") + batch_name,
        // Reached only when the batch could not be started (Y: not mounted):
        // DOSBox would wait at its prompt for ever.
        "-c", "exit",
    };
}

bool dosbox_found_no_display(std::string_view log) {
    return log.find("Can't init SDL") != std::string_view::npos ||
           log.find("No available video device") != std::string_view::npos;
}

RunOutcome run_under_dosbox(const std::string& game_dir, const std::string& file_name, platform::FrontEnd* front_end,
                            const std::function<void()>& on_stop) {
    const auto dosbox = find_along_path("dosbox");
    if (!dosbox) {
        return not_run("DOSBox is not installed (no dosbox along PATH); the game is a DOS program and needs it");
    }
    const auto env = dosbox_environment();
    if (!env) {
        return not_run("DOSBox has no display to open its window on (DISPLAY is not set)");
    }
    const std::string program = upper(file_name);
    if (!dos_program_name(program)) {
        return not_run("the game's file name " + file_name + " is not a DOS name DOSBox could be given");
    }
    const RunBase base = choose_run_base(std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"), ::getuid());
    if (!base.path) {
        return not_run(base.refusal);
    }
    const auto private_dir = PrivateDirectory::make(*base.path);
    if (!private_dir) {
        return not_run("no private directory for the run: " + host_words(private_dir.error().number));
    }
    // Checked again as made, for the run takes no path it has not checked.
    const std::string private_path = private_dir->path().string();
    if (!plain_path(private_path) || private_path.size() + 20 > dosbox_path_limit) {
        return not_run("the run's private directory " + private_path + " is not a path DOSBox can mount");
    }
    std::error_code link_error;
    std::filesystem::create_directory_symlink(game_dir, private_dir->path() / game_link_name, link_error);
    if (link_error) {
        return not_run("the game's directory could not be linked for DOSBox to mount: " +
                       host_words(link_error.value()));
    }
    const std::filesystem::path batch = private_dir->path() / batch_name;
    {
        std::ofstream out(batch, std::ios::binary);
        out << errorlevel_batch(program);
        if (!out.flush()) {
            return not_run("the run's batch file could not be written");
        }
    }
    const UniqueFd nothing(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const UniqueFd log(::open((private_dir->path() / log_name).c_str(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    const UniqueFd cwd(::open(private_dir->path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!nothing || !log || !cwd) {
        return not_run("the run's files could not be opened: " + host_words(errno));
    }

    ChildLaunch launch;
    launch.path = *dosbox;
    launch.argv = {"dosbox"};
    for (std::string& argument : dosbox_arguments(private_path)) {
        launch.argv.push_back(std::move(argument));
    }
    launch.env = *env;
    // DOSBox's own relative files (a capture, say) land in the private
    // directory, never in the user's.
    launch.cwd_fd = cwd.get();
    launch.own_process_group = true;
    launch.ends_with_editor = true;
    launch.input_fd = nothing.get();
    launch.output_fd = log.get();

    const ChildEnd end = run_child(launch, front_end, platform::ProgramScreen::own_window, on_stop);
    if (end.exec_error != 0) {
        return not_run("DOSBox could not be started: " + host_words(end.exec_error));
    }
    if (end.stop_requested) {
        return not_run(std::string(ended_by_stop));
    }
    if (WIFSIGNALED(end.status)) {
        if (WTERMSIG(end.status) == SIGABRT) {
            return not_run("DOSBox stopped on an error of its own (" + signal_words(SIGABRT) +
                           ") before the game gave an exit code back");
        }
        return not_run("DOSBox was killed by " + signal_words(WTERMSIG(end.status)));
    }
    const std::string result = read_start(private_dir->path() / errorlevel_name, 16);
    if (const auto level = parse_errorlevel(result)) {
        return {static_cast<std::int16_t>(*level), {}};
    }
    if (batch_found_no_game(result)) {
        return not_run("DOSBox found no " + program + " on drive C: (the game's directory could not be mounted)");
    }
    if (dosbox_found_no_display(read_start(private_dir->path() / log_name, log_read_limit))) {
        return not_run("DOSBox has no display: it could not open its window");
    }
    if (WIFEXITED(end.status) && WEXITSTATUS(end.status) != 0) {
        return not_run("DOSBox ended with status " + std::to_string(WEXITSTATUS(end.status)) +
                       " and the game gave no exit code back");
    }
    return not_run("the game gave no exit code back (DOSBox was closed before it ended, or could not mount the "
                   "run's private directory)");
}

}  // namespace platform::dos
