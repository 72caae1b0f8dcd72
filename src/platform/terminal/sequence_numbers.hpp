#pragma once
// The numbers in a terminal's control sequences, read with a bound. A number
// larger than any a terminal sends for a key or a mouse report is noise: the
// sequence is refused, never wrapped or clamped into a key it did not mean.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform::terminal {

// The largest number a key report carries: a Unicode code point (CSI u and
// xterm's CSI 27;m;c~).
inline constexpr int largest_key_number = 0x10FFFF;

// `digits` as a number from 0 to `largest`; empty when it is empty, holds
// anything but the digits 0..9, or is larger.
std::optional<int> bounded_number(std::string_view digits, int largest);

// The first parameters of a sequence, as many as a key report reads, and how
// many it has in all.
struct ParameterNumbers {
    std::array<int, 3> first{};  // 0 past `count`
    std::size_t count = 0;
};

// Parameters separated by ';', each at most `largest`; an empty one is 0, as
// a terminal means it. Sub-parameters after ':' (kitty's protocol) are
// checked the same way and left out. Empty when any number is refused.
std::optional<ParameterNumbers> parameter_numbers(std::string_view params, int largest);

}  // namespace platform::terminal
