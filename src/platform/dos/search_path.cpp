/*
 * Splits a PATH-style list into its directories and makes a single directory absolute, without
 * checking that any of them exists.
 */
#include "platform/dos/search_path.hpp"

#include <unistd.h>

#include <climits>

namespace platform::dos {

// The views point into `search_path`, which must outlive them. "/bin::/usr" gives "/bin" and
// "/usr"; null gives an empty list.
std::vector<std::string_view> search_path_directories(const char* search_path) {
    std::vector<std::string_view> directories;
    std::string_view path = search_path == nullptr ? std::string_view{} : search_path;
    while (!path.empty()) {
        const auto colon = path.find(':');
        const std::string_view element = path.substr(0, colon);
        path = colon == std::string_view::npos ? std::string_view{} : path.substr(colon + 1);
        if (!element.empty()) {
            directories.push_back(element);
        }
    }
    return directories;
}

std::optional<std::string> absolute_directory(std::string_view dir) {
    if (dir.starts_with('/')) {
        return std::string(dir);
    }
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) {
        return std::nullopt;
    }
    // Joined as text only: "../bin" in "/home" becomes "/home/../bin".
    return std::string(cwd) + "/" + std::string(dir);
}

}  // namespace platform::dos
