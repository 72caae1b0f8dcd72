#include "app/help_or_version.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/message_text.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// `text` as one word of a shell command line.
std::string shell_word(const std::string& text) {
    if (text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._+-") ==
        std::string::npos) {
        return text;
    }
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The command that shows the manual page of the keys: the page beside the
// program (an installation's, or the build tree's copy), else man's own.
std::string manual_command() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path page = self.parent_path().parent_path() / "share/man/man1/trkedit.1";
        if (fs::is_regular_file(page, ec)) {
            return "man " + shell_word(page.string());
        }
    }
    return "man trkedit";
}

}  // namespace

std::optional<int> answer_help_or_version(int argc, char** argv, const char* program, const char* usage,
                                          Manual manual) {
    if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        if (manual == Manual::keys) {
            // The installed page's path as any message shows a path: no
            // control code of a directory's name reaches the terminal.
            std::printf("The keys and the mouse: %s\n", platform::shown_in_message(manual_command()).c_str());
        }
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", program, TRKEDIT_VERSION);
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
