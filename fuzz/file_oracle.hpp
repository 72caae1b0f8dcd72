#pragma once
// The oracle over the files of a run: nothing outside the working directory
// changes or appears, and inside it nothing changes or appears but a track
// of 1802 bytes. Links stay as they were. To tempt a careless save it plants
// what the editor must never write through: links out of the directory (to
// a track there, and to nothing), links inside it (followed), and files
// whose names look like tracks or like a name a zero byte cut short.

#include <filesystem>
#include <map>
#include <string>

#include "harness.hpp"

namespace fuzz {

class FileOracle {
public:
    // A directory beside the sandbox, holding a track the editor must never
    // reach; removed with the oracle.
    explicit FileOracle(const Sandbox& box);
    ~FileOracle();
    FileOracle(const FileOracle&) = delete;
    FileOracle& operator=(const FileOracle&) = delete;

    // The links and files that are not tracks, into the working directory.
    void plant_hazards() const;
    // Takes down the sandbox and the outside directory as they are now: what
    // check() compares with.
    void take_picture();
    // Breaks the run (fuzz::fail) on any change it may not see.
    void check() const;
    // After a check: the sandbox as the picture holds it again, the tracks
    // saved over or beside the planted files undone, so that the next run
    // starts where this one did.
    void restore() const;

    const fs::path& outside() const { return outside_; }

private:
    using Tree = std::map<std::string, std::string>;

    const Sandbox& box_;
    fs::path outside_;
    Tree sandbox_before_;
    Tree outside_before_;
};

}  // namespace fuzz
