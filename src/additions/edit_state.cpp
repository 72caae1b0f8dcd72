/*
 * Takes, compares and puts back the part of the editor that a history step covers. All three
 * functions use the same stretch of panel row 0 for the name, so a captured state that is restored
 * compares as held again, given the same file number.
 */
#include "additions/edit_state.hpp"

#include <algorithm>

#include "core/editor.hpp"

namespace additions {

EditState capture(const core::Editor& e, std::uint16_t file) {
    EditState state;
    state.file = file;
    state.track = e.track.bytes;
    std::copy_n(e.panel[0].begin() + name_in_panel, state.name.size(), state.name.begin());
    return state;
}

bool holds(const core::Editor& e, std::uint16_t file, const EditState& state) {
    return file == state.file && e.track.bytes == state.track &&
           std::equal(state.name.begin(), state.name.end(), e.panel[0].begin() + name_in_panel);
}

void restore(core::Editor& e, const EditState& state) {
    e.track.bytes = state.track;
    std::copy(state.name.begin(), state.name.end(), e.panel[0].begin() + name_in_panel);
}

}  // namespace additions
