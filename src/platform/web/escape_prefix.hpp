#pragma once
// Esc, then a letter or a digit within a second, is Alt with that key, as
// readline and emacs take it: for a browser or a system that keeps some Alt
// combinations for itself, every command still has a way in. An Esc not
// followed so is handed on as Esc, at the next key or once its second is over.

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::web {

inline constexpr double escape_prefix_ms = 1000.0;

class EscapePrefix {
public:
    // A key press at `now_ms`, with `letter` its letter or digit (0: none, or
    // the key came with a modifier): the codes to hand on now, in order.
    std::vector<std::uint16_t> press(std::uint16_t code, char letter, double now_ms);
    // The Esc held back, once its second is over at `now_ms`.
    std::optional<std::uint16_t> expire(double now_ms);
    // How long until the Esc held back is handed on; nothing when none is.
    std::optional<double> time_left(double now_ms) const;

private:
    std::optional<double> held_since_;
};

}  // namespace platform::web
