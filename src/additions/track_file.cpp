#include "additions/track_file.hpp"

#include <algorithm>

#include "additions/watched_dos.hpp"
#include "core/editor.hpp"
#include "files/track_opening.hpp"
#include "platform/cp437.hpp"

namespace additions {
namespace {

std::uint8_t capital(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 0x20) : c; }

// The name as DOS spells a new file: trailing blanks dropped, then the
// extension; a zero byte ends it wherever it stands.
std::string dos_spelling(const std::array<std::uint8_t, 13>& name) {
    std::string shown;
    std::size_t end = 8;
    while (end > 0 && name[end - 1] == ' ') {
        --end;
    }
    for (std::size_t i = 0; i < name.size() && name[i] != 0; ++i) {
        if (i >= end && i < 8) {
            continue;
        }
        platform::cp437::append_glyph(shown, capital(name[i]));
    }
    return shown;
}

}  // namespace

bool unsaved(const track::TrackImage& track, const std::vector<std::uint8_t>* held) {
    if (held != nullptr) {
        return !std::equal(held->begin(), held->end(), track.bytes.begin(), track.bytes.end());
    }
    // Asked after every pass: one comparison with the empty track, not a
    // test of each of its 1802 bytes.
    static constexpr track::TrackImage empty{};
    return track.bytes != empty.bytes;
}

void TrackFiles::follow(const core::Editor& e) {
    const WatchedDos::Moved& moved = dos_.last_moved();
    if (moved.serial == moved_seen_) {
        return;
    }
    moved_seen_ = moved.serial;
    if (!std::equal(moved.bytes.begin(), moved.bytes.end(), e.track.bytes.begin(), e.track.bytes.end())) {
        return;  // read aside and not taken, or a rescue's look
    }
    const auto same = std::find_if(files_.begin(), files_.end(),
                                   [&](const Known& k) { return k.host_name == moved.host_name; });
    Known opened{moved.host_name, {}};
    std::copy_n(e.messages.file_name_buffer.begin(), opened.name.size(), opened.name.begin());
    std::transform(opened.name.begin(), opened.name.end(), opened.name.begin(), capital);
    std::uint16_t number = 0;
    if (same != files_.end()) {
        same->name = opened.name;
        number = static_cast<std::uint16_t>(same - files_.begin() + 1);
    } else {
        files_.push_back(std::move(opened));
        number = static_cast<std::uint16_t>(files_.size());
    }
    // Either way the file is looked at as the disk holds it (a longer file
    // is not the track it gave), once: a change of file looks at it itself.
    if (number != current_) {
        set_number(number);
    } else {
        look_at_file();
    }
}

std::optional<std::vector<std::uint8_t>> TrackFiles::file_now() const {
    if (current_ == 0) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 13> name{};
    const Known& known = files_[current_ - 1];
    std::copy(known.name.begin(), known.name.end(), name.begin());
    name[8] = '.';
    name[9] = 'T';
    name[10] = 'R';
    name[11] = 'K';
    // One byte past a track: enough to tell a longer file from a track.
    return dos_.host().host_contents(name, track::track_size + 1);
}

void TrackFiles::look_at_file() { held_ = file_now(); }

bool TrackFiles::unsaved_now(const core::Editor& e) const {
    const auto held = file_now();
    return additions::unsaved(e.track, held ? &*held : nullptr);
}

void TrackFiles::set_number(std::uint16_t number) {
    if (number != current_) {
        current_ = number <= files_.size() ? number : 0;
        dos_.set_track_file(current_ != 0 ? files_[current_ - 1].host_name : std::string());
        look_at_file();
    }
}

std::optional<std::array<std::uint8_t, display::field_length>> TrackFiles::name_of(std::uint16_t number) const {
    if (number == 0 || number > files_.size()) {
        return std::nullopt;
    }
    return files_[number - 1].name;
}

const std::string& TrackFiles::host_name() const {
    static const std::string none;
    return current_ != 0 ? files_[current_ - 1].host_name : none;
}

bool TrackFiles::unsaved(const core::Editor& e) const {
    return additions::unsaved(e.track, held_ ? &*held_ : nullptr);
}

void TrackFiles::look_at_target(const core::Editor& e, bool files_touched) {
    const std::array<std::uint8_t, 13> name = files::next_file_name(e);
    if (target_looked_ && !files_touched && name == target_name_) {
        return;
    }
    target_looked_ = true;
    target_name_ = name;
    // Asked by the rules the save is refused by: the copy of what it
    // replaces, which is kept first; then the host DOS's, the name (no DOS
    // name, the list's filler, a name a zero byte cut short of its ".TRK"),
    // what the name leads to and the directories it lands in.
    if (std::string copy_refused = dos_.copy_refusal(name); !copy_refused.empty()) {
        target_refusal_ = platform::SaveRefusal{std::move(copy_refused)};
    } else {
        target_refusal_ = dos_.host().save_refusal(name);
    }
    const bool no_file_name = target_refusal_ && target_refusal_->no_file_name;
    target_host_ = no_file_name ? std::nullopt : dos_.host().host_name(name);
    target_shown_ = target_host_ ? *target_host_ : dos_spelling(name);
}

const std::string& TrackFiles::target_refusal() const {
    static const std::string none;
    return target_refusal_ ? target_refusal_->reason : none;
}

platform::SaveTarget TrackFiles::target_kind() const {
    if (target_refusal_) {
        return target_refusal_->no_file_name ? platform::SaveTarget::no_file_name : platform::SaveTarget::refused;
    }
    if (!target_host_) {
        return platform::SaveTarget::new_file;
    }
    return has_file() && *target_host_ == host_name() ? platform::SaveTarget::this_tracks_file
                                                      : platform::SaveTarget::another_track;
}

}  // namespace additions
