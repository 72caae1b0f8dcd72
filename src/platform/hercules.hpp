#pragma once
// What a Hercules card adds to the monochrome adapter, as the editor uses it
// for its RAM font and the emulated card answers it: the configuration
// switch and the extension registers behind the CRT controller's index port.

#include <cstdint>

namespace platform::hercules {

// The configuration switch (write only); bit 0 allows the graphics modes.
inline constexpr std::uint16_t configuration_port = 0x3BF;
inline constexpr std::uint8_t allow_graphics = 0x01;

// Extension registers, through ports 3B4h and 3B5h like the 6845's own.
inline constexpr std::uint8_t xmode = 0x14;       // bit 0: characters from the RAM font
inline constexpr std::uint8_t exception = 0x17;
inline constexpr std::uint8_t plane_mask = 0x18;
inline constexpr std::uint8_t xmode_ram_font = 0x01;

}  // namespace platform::hercules
