#pragma once
// What the fault tests share: a whole directory tree taken down as it stands
// (links not followed), so that a test can say "nothing here changed but
// this"; the descriptors the process holds; track bytes.

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "core/editor.hpp"
#include "display/text_page.hpp"
#include "support/page_text.hpp"
#include "support/temp_dir.hpp"
#include "track/track_image.hpp"

namespace faults_test {

namespace fs = std::filesystem;
using test_support::status_cells;

inline constexpr std::string_view not_found = "NOT FOUND!";
inline constexpr std::string_view write_error = "WRITE ERR!";
inline constexpr std::string_view loaded = " LOADED \xFB ";
inline constexpr std::string_view saved = "  SAVED \xFB ";

// Every entry under `root` by its path there: a file as its bytes, a link
// as "-> target", a directory as "dir". Hidden names too: a temporary file
// left behind shows.
using Tree = std::map<std::string, std::string>;

inline Tree tree_of(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = entry.path().lexically_relative(root).string();
        const auto status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            tree[path] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            tree[path] = test_support::read_file(entry.path()).value_or("unreadable");
        } else {
            tree[path] = fs::is_directory(status) ? "dir" : "other";
        }
    }
    return tree;
}

inline int open_descriptors() {
    DIR* dir = ::opendir("/proc/self/fd");
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        count += entry->d_name[0] != '.' ? 1 : 0;
    }
    ::closedir(dir);
    return count - 1;
}

// 1802 bytes that tell one track from another by `salt`.
inline std::string track_bytes(char salt) {
    std::string bytes(track::track_size, salt);
    for (std::size_t i = 0; i < bytes.size(); i += 7) {
        bytes[i] = static_cast<char>(i * 3 + 1);
    }
    return bytes;
}

inline std::string image(const core::Editor& e) { return {e.track.bytes.begin(), e.track.bytes.end()}; }

}  // namespace faults_test
