#pragma once
// A new track from inside the editor: the grid emptied, the scenery kept,
// and in the name field the first NEWn (NEW1, NEW2, ...) that names no
// track in the directory, so that a save never replaces a track by accident.

#include <array>
#include <cstdint>
#include <optional>

#include "display/text_page.hpp"

namespace core { struct Editor; }
namespace platform { class HostFileView; }

namespace additions {

using NameField = std::array<std::uint8_t, display::field_length>;

// The first NEWn, blank-padded as the name field holds it, that opens no
// file in the directory; nothing when all of NEW1..NEW99999 do.
std::optional<NameField> free_new_name(const platform::HostFileView& dos);

// Empties the grid and puts `name` into the name field; draws nothing.
void start_new_track(core::Editor& e, const NameField& name);

}  // namespace additions
