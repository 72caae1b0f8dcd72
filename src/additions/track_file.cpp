#include "additions/track_file.hpp"

#include <algorithm>

#include "additions/edit_state.hpp"
#include "core/editor.hpp"
#include "platform/cp437.hpp"
#include "platform/dos/host_dos.hpp"

namespace additions {
namespace {

// One byte past a track: enough to tell a longer file from a track.
constexpr std::size_t look_limit = track::track_size + 1;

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

std::array<std::uint8_t, 13> track_dos_name(const core::Editor& e) {
    std::array<std::uint8_t, 13> name = e.messages.file_name_buffer;
    const auto field = e.panel[0].begin() + name_in_panel;
    if (*field > ' ') {
        std::copy_n(field, display::field_length, name.begin());
    }
    std::transform(name.begin(), name.begin() + 8, name.begin(), capital);
    name[8] = '.';
    name[9] = 't';
    name[10] = 'r';
    name[11] = 'k';
    name[12] = 0;
    return name;
}

void TrackFile::look(const core::Editor& e, bool files_touched) {
    const std::array<std::uint8_t, 13> name = track_dos_name(e);
    if (looked_ && !files_touched && name == dos_name_) {
        return;
    }
    looked_ = true;
    dos_name_ = name;
    const std::optional<std::string> host_name = dos_.host_name(name);
    shown_ = host_name ? *host_name : dos_spelling(name);
    contents_ = host_name ? dos_.host_contents(name, look_limit) : std::nullopt;
}

bool TrackFile::unsaved(const core::Editor& e) const {
    return !contents_ || !std::equal(contents_->begin(), contents_->end(), e.track.bytes.begin(), e.track.bytes.end());
}

}  // namespace additions
