#pragma once
// A stream opened "wb": a save that never loses the old file. Writes go to a
// hidden temporary file in the target's own directory; only a commit that
// synced and closed it without error renames it over the target, keeping the
// target's permission bits. A symbolic link is followed to the file it names,
// which is replaced; the link stays. Any failure, or an abandoned save,
// leaves the target byte for byte as it was and removes the temporary file.

#include <string>
#include <utility>
#include <sys/types.h>

#include "platform/dos/faults.hpp"
#include "platform/dos/unique_fd.hpp"

namespace platform::dos {

class SaveFile {
public:
    SaveFile() = default;
    SaveFile(SaveFile&& other) noexcept { *this = std::move(other); }
    SaveFile& operator=(SaveFile&&) noexcept;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    ~SaveFile() { abandon(); }

    // INT 21h AH=3Ch: create or truncate `name` in the directory `dir_fd`, as
    // far as anyone can see only once the commit succeeds. Refused with
    // EISDIR for a directory, EACCES for a read-only file or one that is not
    // a regular file. 0, or the errno; `save` is ready only on 0.
    static int begin(int dir_fd, const std::string& name, SaveFile& save);

    // Where the writes go.
    int fd() const { return file_.get(); }

    // INT 21h AH=3Eh: close, and only then put the new file in place. 0, or
    // the errno of the step that failed. Either way the save is over.
    int commit(FaultPlan& faults);

    // The save is dropped: the temporary file goes, the target stays.
    void abandon();

private:
    UniqueFd dir_;           // the target's own directory
    std::string target_;     // the target's name there
    std::string temporary_;  // the hidden file being written
    UniqueFd file_;
    bool replacing_ = false;  // the target existed when the save began
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
};

}  // namespace platform::dos
