#pragma once
// The file the track in memory belongs to, as the guide names it: the name
// in the name field (the one a save writes to), the host's own long name for
// it, and whether the track in memory differs from what the file holds. The
// file is read only when its name changes or a file command ran, never on
// the passes of a held button; in between the track is compared with the
// bytes last read.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core { struct Editor; }
namespace platform::dos { class HostDos; }

namespace additions {

class TrackFile {
public:
    explicit TrackFile(const platform::dos::HostDos& dos) : dos_(dos) {}

    // After a pass: looks at the file again when its name changed or
    // `files_touched` (a load, a save, the game ran, which may change it).
    void look(const core::Editor& e, bool files_touched);

    // The host's name of the file, or the DOS name a save would create.
    const std::string& name() const { return shown_; }
    bool exists() const { return contents_.has_value(); }
    // Whether saving now would change the file: always for a file that is
    // not there, or not exactly one track long.
    bool unsaved(const core::Editor& e) const;

private:
    const platform::dos::HostDos& dos_;
    bool looked_ = false;
    std::array<std::uint8_t, 13> dos_name_{};  // as the FileNameBuffer holds it
    std::string shown_;
    std::optional<std::vector<std::uint8_t>> contents_;
};

// The DOS name the next save of the track in memory goes to, as the
// FileNameBuffer holds it: the name field's eight characters in capitals, or
// the name of the last track opening while the field begins with a blank.
std::array<std::uint8_t, 13> track_dos_name(const core::Editor& e);

}  // namespace additions
