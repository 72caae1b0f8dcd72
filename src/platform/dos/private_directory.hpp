#pragma once
// A directory of the editor's own for one run of the game, mode 0700, made
// with mkdtemp in the run's base (run_base.hpp) and removed with all it
// holds afterwards. Its name carries the editor's process ID, so that a
// later start can tell the directories a killed editor left from those of
// an editor still running: "trkedit-run-PID-XXXXXX".

#include <filesystem>
#include <string>

#include "platform/dos/host_result.hpp"

namespace platform::dos {

class PrivateDirectory {
public:
    // The host's error when none could be made. Directories of this naming
    // in `base` that are the user's and whose editor is gone are removed first.
    static HostResult<PrivateDirectory> make(const std::string& base);
    PrivateDirectory(PrivateDirectory&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    PrivateDirectory& operator=(PrivateDirectory&&) = delete;
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;
    ~PrivateDirectory();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit PrivateDirectory(std::filesystem::path path);
    std::filesystem::path path_;
};

// The process ID a directory name of the run's naming carries; 0 for any
// other name.
int run_directory_owner(std::string_view name);

// Removes the run directories in `base` that are the user's and whose
// editor is no longer running.
void remove_stale_run_directories(const std::string& base);
// The same where a run of this process would make its own (run_base.hpp),
// as a start does; nothing when there is no such place.
void remove_stale_run_directories();

}  // namespace platform::dos
