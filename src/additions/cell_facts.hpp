#pragma once
// What a cell of the page is to the guide: a track square with its element
// and terrain, or the part of the panel it belongs to with the code it holds.

#include <cstdint>

#include "platform/guide_state.hpp"

namespace core { struct Editor; }

namespace additions {

// `column` 0..39, `row` 0..29.
platform::GuideCell cell_facts(const core::Editor& e, std::uint8_t column, std::uint8_t row);

}  // namespace additions
