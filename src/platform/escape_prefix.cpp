/*
 * Turns Esc and a following letter into an Alt key, with the time of the held Esc as its only
 * state.
 */
#include "platform/escape_prefix.hpp"

#include "platform/key_codes.hpp"

namespace platform {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<EscapePrefix::Clock::time_point> EscapePrefix::deadline() const {
    if (!held_since_) {
        return std::nullopt;
    }
    return *held_since_ + escape_prefix_window;
}

void EscapePrefix::timeout(Clock::time_point now, std::vector<std::uint16_t>& out) {
    if (held_since_ && now >= *deadline()) {
        held_since_.reset();
        out.push_back(keys::escape);
    }
}

void EscapePrefix::feed(std::uint16_t code, Clock::time_point now, std::vector<std::uint16_t>& out) {
    feed(code, static_cast<char>(keys::character_of(code)), now, out);
}

void EscapePrefix::feed(std::uint16_t code, char letter, Clock::time_point now, std::vector<std::uint16_t>& out) {
    // An overdue Esc goes out before the new key is judged: after an Esc at 0 ms, a letter at 999
    // ms becomes an Alt key, one at 1000 ms stays a letter.
    timeout(now, out);
    const bool held = held_since_.has_value();
    held_since_.reset();
    if (held) {
        if (is_letter(letter)) {
            out.push_back(keys::alt(letter));
            return;
        }
        out.push_back(keys::escape);
    }
    // Of two Escs in a row the first has just gone out; the second is held, with a window of its
    // own.
    if (code == keys::escape) {
        held_since_ = now;
        return;
    }
    out.push_back(code);
}

}  // namespace platform
