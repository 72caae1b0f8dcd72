// HostDos's directory search: INT 21h AH=4Eh and AH=4Fh over pages of the
// directory's tracks in order, aliases given out as they are listed.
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

// Names a search reads at once: a page of the track list (120) and a few.
constexpr std::size_t search_page = 128;

}  // namespace

// INT 21h AH=4Eh: find first. The directory is read once, here, for a
// page's worth of names in order; find next walks them, and reads the page
// after only if asked past it. The attributes are not asked for: only
// normal files are ever found, since a hidden (dot) file is never listed and
// a directory is no track.
int HostDos::find_first(const char* pattern, std::uint8_t /*attributes*/, platform::SearchRecord& record) {
    ++search_;
    found_.clear();
    found_before_ = 0;
    more_found_ = false;
    next_after_.reset();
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
    pattern_ = *parsed;
    if (const auto failed = next_page()) {
        fail(*failed, false);
        return path_not_found;
    }
    return find_next(record);
}

// Tracks only, whatever the pattern: nothing else is the editor's.
std::optional<HostError> HostDos::next_page() {
    auto listed = list_tracks(dir_.get(), pattern_, next_after_, search_page);
    if (!listed) {
        return listed.error();
    }
    lookup_.keep(std::move(listed->first));
    found_before_ += found_.size();
    found_.clear();
    more_found_ = listed->second.more;
    next_after_ = listed->second.next_after;
    for (const DirectoryEntry& entry : listed->second.tracks) {
        found_.push_back(entry.dos_name);
        if (fitting_dos_name(entry.host_name) != entry.dos_name) {
            aliases_given_[entry.dos_name.text()] = entry.host_name;
        }
    }
    return std::nullopt;
}

// INT 21h AH=4Fh: find next, from the search record of the last find first.
int HostDos::find_next(platform::SearchRecord& record) {
    // Each page starts past the last; one that twins left empty is passed over.
    while (record.search == search_ && record.position == found_before_ + found_.size() && more_found_) {
        if (const auto failed = next_page()) {
            fail(*failed, false);
            return no_more_files;
        }
    }
    if (record.search != search_ || record.position < found_before_ ||
        record.position >= found_before_ + found_.size()) {
        fail(ENOENT, false);
        return no_more_files;
    }
    const std::string text = found_[record.position++ - found_before_].text();
    assert(text.size() < record.name.size());
    record.name.fill(0);
    std::copy(text.begin(), text.end(), record.name.begin());
    return 0;
}

}  // namespace platform::dos
