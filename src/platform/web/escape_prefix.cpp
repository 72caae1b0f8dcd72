/*
 * An Esc is held back until the next key or the passing of escape_prefix_ms settles whether it was
 * a prefix or a key of its own.
 */
#include "platform/web/escape_prefix.hpp"

#include <algorithm>

#include "platform/pc_keys.hpp"

namespace platform::web {

std::vector<std::uint16_t> EscapePrefix::press(std::uint16_t code, char letter, double now_ms) {
    std::vector<std::uint16_t> out;
    // An Esc at 0 ms and an S at 999 give Alt+S; with the S at 1000 the Esc has expired, so Esc
    // and the S's own code go out.
    if (auto late = expire(now_ms)) {
        out.push_back(*late);
    }
    if (held_since_) {
        held_since_.reset();
        if (letter != 0) {
            out.push_back(keys::alt(letter));
            return out;
        }
        // After Esc, Esc the first goes out here and the second is held in its place.
        out.push_back(keys::escape);
    }
    if (code == keys::escape) {
        held_since_ = now_ms;
    } else {
        out.push_back(code);
    }
    return out;
}

std::optional<std::uint16_t> EscapePrefix::expire(double now_ms) {
    if (held_since_ && now_ms - *held_since_ >= escape_prefix_ms) {
        held_since_.reset();
        return keys::escape;
    }
    return std::nullopt;
}

std::optional<double> EscapePrefix::time_left(double now_ms) const {
    if (!held_since_) {
        return std::nullopt;
    }
    return std::max(0.0, escape_prefix_ms - (now_ms - *held_since_));
}

}  // namespace platform::web
