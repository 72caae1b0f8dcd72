#pragma once
// The display adapters the emulated PC can have. A profile fixes what the
// editor's detection can see of the adapter: the equipment word's video bits,
// the CRT controller's port, which video BIOS functions answer and how, and
// whether the CRT controller's registers can be read back.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/bios_data_area.hpp"
#include "platform/crtc_registers.hpp"
#include "platform/display_type.hpp"

namespace platform::pc {

enum class AdapterFamily : std::uint8_t {
    mda,       // 6845 at 3B4h, 80 by 25 monochrome text only
    hercules,  // MDA-compatible, with a RAM character generator
    cga,       // 6845 at 3D4h, 200 scan lines
    ega,       // EGA CRT controller, 350 scan lines
    vga,       // VGA CRT controller, 400 scan lines, or 350 on request
};

struct AdapterProfile {
    std::string_view name;
    AdapterFamily family;
    std::uint16_t equipment_video_bits;  // bits 4-5 of the equipment word
    std::uint16_t crtc_port;             // kept at 0040h:0063h
    // INT 10h AX=1A00h: the display combination code put into BL, or none
    // when the BIOS lacks the function and leaves BX as it was.
    std::optional<std::uint8_t> display_combination;
    // INT 10h AH=12h BL=10h: the BX an EGA or VGA BIOS answers (BH 0 colour
    // or 1 monochrome, BL 3 for 256 KB), or none.
    std::optional<std::uint16_t> ega_information;
    bool crtc_readable;  // index and data registers read back
    bool monochrome;     // text at B000h:0000h, monochrome attributes
};

inline constexpr AdapterProfile mda_profile{
    "mda", AdapterFamily::mda, bda::equipment_monochrome, crtc::monochrome_index_port,
    std::nullopt, std::nullopt, false, true};
inline constexpr AdapterProfile hercules_profile{
    "hercules", AdapterFamily::hercules, bda::equipment_monochrome, crtc::monochrome_index_port,
    std::nullopt, std::nullopt, false, true};
inline constexpr AdapterProfile cga_profile{
    "cga", AdapterFamily::cga, bda::equipment_colour80, crtc::colour_index_port,
    std::nullopt, std::nullopt, false, false};
inline constexpr AdapterProfile ega_profile{
    "ega", AdapterFamily::ega, bda::equipment_colour80, crtc::colour_index_port,
    std::nullopt, 0x0003, false, false};
inline constexpr AdapterProfile vga_mono_profile{
    "vga-mono", AdapterFamily::vga, bda::equipment_monochrome, crtc::monochrome_index_port,
    display_type::combination_vga_monochrome, 0x0103, true, true};
inline constexpr AdapterProfile vga_profile{
    "vga", AdapterFamily::vga, bda::equipment_colour80, crtc::colour_index_port,
    display_type::combination_vga_colour, 0x0003, true, false};

inline constexpr AdapterProfile all_profiles[] = {
    mda_profile, hercules_profile, cga_profile, ega_profile, vga_mono_profile, vga_profile,
};

// The profile of that name ("vga", "vga-mono", "ega", "cga", "hercules", "mda").
std::optional<AdapterProfile> profile_named(std::string_view name);

}  // namespace platform::pc
