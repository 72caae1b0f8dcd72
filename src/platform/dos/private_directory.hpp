#pragma once
// A directory of the editor's own for one run of the game (mode 0700, made
// with mkdtemp under TMPDIR or /tmp), removed with all it holds afterwards.

#include <filesystem>
#include <optional>
#include <string>

namespace platform::dos {

class PrivateDirectory {
public:
    // Nothing, with the errno in `error`, when none could be made.
    static std::optional<PrivateDirectory> make(int& error);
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
