#pragma once
// The display adapters the emulated PC can have. A profile fixes what the
// editor's detection can see of the adapter: the equipment word's video bits,
// the CRT controller's port, which video BIOS functions answer and how, and
// whether the CRT controller's registers can be read back.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::pc {

enum class AdapterFamily : std::uint8_t {
    Mda,       // 6845 at 3B4h, 80 by 25 monochrome text only
    Hercules,  // MDA-compatible, with a RAM character generator
    Cga,       // 6845 at 3D4h, 200 scan lines
    Ega,       // EGA CRT controller, 350 scan lines
    Vga,       // VGA CRT controller, 400 scan lines, or 350 on request
};

struct AdapterProfile {
    std::string_view name;
    AdapterFamily family;
    std::uint16_t equipment_video_bits;  // bits 4-5 of the equipment word
    std::uint16_t crtc_port;             // kept at 0040h:0063h
    // INT 10h AX=1A00h: the display combination code put into BL, or none
    // when the BIOS lacks the function and leaves BX as it was.
    std::optional<std::uint8_t> display_combination;
    // INT 10h AH=12h BL=10h: the BX an EGA or VGA BIOS answers, or none.
    std::optional<std::uint16_t> ega_information;
    bool crtc_readable;  // index and data registers read back
    bool monochrome;     // text at B000h:0000h, monochrome attributes
};

inline constexpr AdapterProfile mda_profile{
    "mda", AdapterFamily::Mda, 0x30, 0x3B4, std::nullopt, std::nullopt, false, true};
inline constexpr AdapterProfile hercules_profile{
    "hercules", AdapterFamily::Hercules, 0x30, 0x3B4, std::nullopt, std::nullopt, false, true};
inline constexpr AdapterProfile cga_profile{
    "cga", AdapterFamily::Cga, 0x20, 0x3D4, std::nullopt, std::nullopt, false, false};
inline constexpr AdapterProfile ega_profile{
    "ega", AdapterFamily::Ega, 0x20, 0x3D4, std::nullopt, 0x0003, false, false};
inline constexpr AdapterProfile vga_mono_profile{
    "vga-mono", AdapterFamily::Vga, 0x30, 0x3B4, 0x07, 0x0103, true, true};
inline constexpr AdapterProfile vga_profile{
    "vga", AdapterFamily::Vga, 0x20, 0x3D4, 0x08, 0x0003, true, false};

inline constexpr AdapterProfile all_profiles[] = {
    mda_profile, hercules_profile, cga_profile, ega_profile, vga_mono_profile, vga_profile,
};

// The profile of that name ("vga", "vga-mono", "ega", "cga", "hercules", "mda").
std::optional<AdapterProfile> profile_named(std::string_view name);

}  // namespace platform::pc
