#pragma once
// The editor's own process when a shell or a launcher stands between the
// test and it: found by its name and the directory it works in.

#include <sys/types.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "support/temp_dir.hpp"

namespace e2e {

// The process called `name` (as /proc shows it) working in `dir`; -1 if none.
inline pid_t process_in(const std::filesystem::path& dir, std::string_view name) {
    namespace fs = std::filesystem;
    const fs::path here = fs::canonical(dir);
    const std::string comm = std::string(name) + "\n";
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") == std::string::npos &&
            fs::read_symlink(entry.path() / "cwd", error) == here &&
            test_support::file_text(entry.path() / "comm") == comm) {
            return static_cast<pid_t>(std::stol(pid));
        }
    }
    return -1;
}

// The state letter /proc gives the process ('S' sleeping, 'T' stopped, ...);
// 0 when it is gone.
inline char process_state(pid_t pid) {
    const std::string stat = test_support::file_text("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t name_end = stat.rfind(") ");
    return name_end == std::string::npos || name_end + 2 >= stat.size() ? '\0' : stat[name_end + 2];
}

// How many bytes the process has read so far, from any file; -1 when it is
// gone. An idle editor reads nothing but its terminal.
inline long long bytes_read(pid_t pid) {
    std::istringstream io(test_support::file_text("/proc/" + std::to_string(pid) + "/io"));
    for (std::string field; io >> field;) {
        long long value = -1;
        io >> value;
        if (field == "rchar:") {
            return value;
        }
    }
    return -1;
}

}  // namespace e2e
