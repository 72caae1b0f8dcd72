#include "additions/new_track.hpp"

#include <algorithm>
#include <string>

#include "additions/clipboard.hpp"
#include "additions/edit_state.hpp"
#include "core/editor.hpp"
#include "platform/host_file_view.hpp"

namespace additions {
namespace {

// "NEW" and five digits fill the eight characters of a name.
constexpr unsigned last_new_number = 99999;

}  // namespace

std::optional<NameField> free_new_name(const platform::HostFileView& dos) {
    for (unsigned n = 1; n <= last_new_number; ++n) {
        const std::string text = "NEW" + std::to_string(n);
        NameField field;
        field.fill(' ');
        std::copy(text.begin(), text.end(), field.begin());
        // As the FileNameBuffer holds a name: eight characters, then ".trk".
        std::array<std::uint8_t, 13> dos_name{};
        std::copy(field.begin(), field.end(), dos_name.begin());
        constexpr std::array<std::uint8_t, 4> extension = {'.', 't', 'r', 'k'};
        std::copy(extension.begin(), extension.end(), dos_name.begin() + field.size());
        if (!dos.host_name(dos_name)) {
            return field;
        }
    }
    return std::nullopt;
}

void start_new_track(core::Editor& e, const NameField& name) {
    clear_area(e.track, whole_grid);
    std::copy(name.begin(), name.end(), e.panel[0].begin() + name_in_panel);
}

}  // namespace additions
