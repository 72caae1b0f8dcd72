// HostDos's directory search: INT 21h AH=4Eh and AH=4Fh over one sorted
// snapshot of the directory's tracks, aliases given out as they are listed.
#include <cassert>
#include <cerrno>

#include "platform/dos/host_dos.hpp"
#include "platform/dos/search_pattern.hpp"
#include "platform/dos/short_name.hpp"
#include "platform/dos/track_name.hpp"

namespace platform::dos {
namespace {

// INT 21h AH=4Eh/4Fh: the error codes a search returns in AX.
constexpr int file_not_found = 2;
constexpr int path_not_found = 3;
constexpr int no_more_files = 18;

}  // namespace

// INT 21h AH=4Eh: find first. The directory is read and sorted once, here;
// find next walks that snapshot. The attributes are not asked for: only
// normal files are ever found, since a hidden (dot) file is never listed and
// a directory is no track.
int HostDos::find_first(const char* pattern, std::uint8_t /*attributes*/, platform::SearchRecord& record) {
    ++search_;
    found_.clear();
    aliases_given_.clear();
    record.search = search_;
    record.position = 0;
    if (pattern == nullptr || *pattern == '\0') {
        fail(ENOENT, false);
        return file_not_found;
    }
    const auto parsed = parse_search_pattern(pattern);
    if (!parsed || !dir_) {
        fail(parsed ? dir_error_ : ENOENT, false);
        return path_not_found;
    }
    const auto entries = read_directory(dir_.get());
    if (!entries) {
        fail(entries.error(), false);
        return path_not_found;
    }
    for (const auto& entry : *entries) {
        // Tracks only, whatever the pattern: nothing else is the editor's.
        if (entry.kind == EntryKind::file && is_track_name(entry.host_name) && matches(*parsed, entry.dos_name)) {
            found_.push_back(entry.dos_name);
            if (fitting_dos_name(entry.host_name) != entry.dos_name) {
                aliases_given_[entry.dos_name.text()] = entry.host_name;
            }
        }
    }
    return find_next(record);
}

// INT 21h AH=4Fh: find next, from the search record of the last find first.
int HostDos::find_next(platform::SearchRecord& record) {
    if (record.search != search_ || record.position >= found_.size()) {
        fail(ENOENT, false);
        return no_more_files;
    }
    const std::string text = found_[record.position++].text();
    assert(text.size() < record.name.size());
    record.name.fill(0);
    std::copy(text.begin(), text.end(), record.name.begin());
    return 0;
}

}  // namespace platform::dos
