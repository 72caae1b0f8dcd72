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

namespace {

// Host names compare as DOS compares them: without regard to ASCII case.
std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<fs::path> track_file(const fs::path& track) {
    const fs::path dir = track.has_parent_path() ? track.parent_path() : fs::path(".");
    std::string stem = track.filename().string();
    if (stem.size() > 4 && lower_case(stem.substr(stem.size() - 4)) == ".trk") {
        stem.resize(stem.size() - 4);
    }
    const std::string wanted = lower_case(stem + ".trk");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (lower_case(entry.path().filename().string()) == wanted) {
            return entry.path();
        }
    }
    return std::nullopt;
}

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
