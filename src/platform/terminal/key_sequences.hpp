#pragma once
// The terminal key sequences the decoder knows, once each: what xterm, the
// VT family, rxvt, the Linux console and the kitty keyboard protocol send for
// the keys a PC keyboard has, as the BIOS codes of those keys.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::terminal {

// A character byte typed as itself (C0 controls, ASCII, DEL).
std::uint16_t key_for_byte(std::uint8_t c);

// Alt with a byte typed after ESC, or with the low 7 bits of a meta byte:
// letters and digits only.
std::optional<std::uint16_t> alt_with(std::uint8_t c);

// ESC [ params final (no private marker). Empty: not a key.
std::optional<std::uint16_t> csi_key(std::string_view params, std::uint8_t final_byte);

// Ctrl-Z as kitty's protocol reports it (CSI 122;5u): the suspend key, not a
// character, as the terminal driver would have taken it.
bool is_suspend_report(std::string_view params, std::uint8_t final_byte);

// ESC O final; a modifier some terminals put before the final byte (ESC O 5 P)
// changes nothing, so only the final byte is asked for.
std::optional<std::uint16_t> ss3_key(std::uint8_t final_byte);

// A key given by its Unicode code point and xterm modifier parameter
// (1 + shift 1 + alt 2 + ctrl 4), as CSI u and CSI 27;m;c~ report it.
std::optional<std::uint16_t> key_for_code_point(char32_t code, int modifiers);

}  // namespace platform::terminal
