#pragma once
// The display set-up: detection, then a BIOS mode set or the editor's own
// geometry and font, by `full` and RepeatCount.

#include <cstdint>

namespace core { struct Editor; }

namespace display {

void set_up_display(core::Editor& e, std::uint8_t full);

}  // namespace display
