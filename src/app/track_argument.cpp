#include "app/track_argument.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include <fcntl.h>

#include "platform/dos/directory.hpp"
#include "platform/dos/unique_fd.hpp"

namespace app {

namespace fs = std::filesystem;

// The track's file as the editor will open it: NAME.trk (any case) beside it.
std::optional<fs::path> track_file(const fs::path& track) {
    const fs::path dir = track.has_parent_path() ? track.parent_path() : fs::path(".");
    std::string stem = track.filename().string();
    if (stem.size() > 4) {
        std::string tail = stem.substr(stem.size() - 4);
        std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
        if (tail == ".trk") {
            stem.resize(stem.size() - 4);
        }
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        std::string lower = name;
        std::string wanted = stem + ".trk";
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == wanted) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// The name the editor knows `file` by: its DOS name, a short alias such as
// MYTRAC~1 for "my track.trk", without the extension.
std::string editor_name(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const platform::dos::UniqueFd dir_fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const auto entries = platform::dos::read_directory(dir_fd.get());
    if (dir_fd && entries) {
        const std::string host_name = file.filename().string();
        for (const auto& entry : *entries) {
            if (entry.host_name == host_name) {
                return entry.dos_name.base;
            }
        }
    }
    return file.stem().string();
}

std::string editor_argument(const std::string& name) {
    const auto file = track_file(name);
    return file ? editor_name(*file) : name;
}

}  // namespace app
