#pragma once
// A directory of the editor's own for one run of the game (mode 0700, made
// with mkdtemp under TMPDIR or /tmp), removed with all it holds afterwards.

#include <filesystem>

#include "platform/dos/host_result.hpp"

namespace platform::dos {

class PrivateDirectory {
public:
    // The host's error when none could be made.
    static HostResult<PrivateDirectory> make();
    PrivateDirectory(PrivateDirectory&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    PrivateDirectory& operator=(PrivateDirectory&&) = delete;
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;
    ~PrivateDirectory();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit PrivateDirectory(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace platform::dos
