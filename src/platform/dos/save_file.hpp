#pragma once
// A stream opened "wb": a save that never loses the old file. Writes go to a
// hidden temporary file in the working directory itself; only a commit that
// synced and closed it without error renames it over the target, keeping the
// target's permission bits. A symbolic link is followed to the file it names
// inside the directory, which is replaced; the link stays. Where the save
// lands is decided at the open and again at the commit, so a link swapped in
// meanwhile cannot lead it out of the directory. Any failure, or an abandoned
// save, leaves the target byte for byte as it was and removes the temporary
// file.

#include <optional>
#include <string>
#include <utility>

#include "platform/dos/faults.hpp"
#include "platform/dos/host_result.hpp"
#include "platform/dos/unique_fd.hpp"

namespace platform::dos {

class SaveFile {
public:
    SaveFile(SaveFile&& other) noexcept { *this = std::move(other); }
    SaveFile& operator=(SaveFile&&) noexcept;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    ~SaveFile() { abandon(); }

    // INT 21h AH=3Ch: create or truncate `name` in the directory `dir_fd`, as
    // far as anyone can see only once the commit succeeds. Refused as
    // find_save_target() refuses (save_target.hpp).
    static HostResult<SaveFile> begin(int dir_fd, const std::string& name);

    // Where the writes go.
    int fd() const { return file_.get(); }

    // INT 21h AH=3Eh: close, and only then put the new file in place. The
    // error of the step that failed; none when the new file is in place.
    // Either way the save is over.
    std::optional<HostError> commit(FaultPlan& faults);

    // The save is dropped: the temporary file goes, the target stays.
    void abandon();

private:
    SaveFile() = default;

    UniqueFd dir_;           // the working directory
    std::string name_;       // the name saved under, there
    std::string temporary_;  // the hidden file being written, there
    UniqueFd file_;
    bool replacing_ = false;  // the target existed when the save began
};

}  // namespace platform::dos
