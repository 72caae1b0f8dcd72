#pragma once
// Terminal input bytes to BIOS key codes and mouse events. A pure function of
// the bytes and the time they arrive: the only time that matters is how long
// an Esc has waited, which tells the start of a sequence, an Esc typed as the
// Alt prefix and a lone Esc key apart.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/escape_prefix.hpp"
#include "platform/terminal/input_event.hpp"

namespace platform::terminal {

using Clock = std::chrono::steady_clock;

// Long enough for a key's sequence that a slow link delivers in pieces.
inline constexpr std::chrono::milliseconds escape_timeout{100};
// Esc, then a letter typed within escape_prefix_window, is Alt with that
// letter, as in every front-end.
using platform::escape_prefix_window;

class KeyDecoder {
public:
    // One input byte arriving at `now`; what it completes goes to `out`.
    void feed(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out);
    // Called at or after deadline(): a sequence left unfinished is taken as
    // the keys it began with (a lone Esc, a lone meta byte) or dropped.
    // Earlier calls change nothing.
    void timeout(Clock::time_point now, std::vector<InputEvent>& out);
    // When timeout() must be called, while a sequence is unfinished.
    std::optional<Clock::time_point> deadline() const;

private:
    enum class State : std::uint8_t { ground, escape, csi, ss3, csi_bracket, x10_mouse, utf8 };

    void ground(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out);
    void after_escape(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out);
    void typed_after_escape(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out);
    void in_csi(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out);
    void in_ss3(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out);
    void in_utf8(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out);
    void finish_csi(std::uint8_t final_byte, std::vector<InputEvent>& out);
    void start(State state, Clock::time_point now);
    void reset() { state_ = State::ground; sequence_.clear(); }

    State state_ = State::ground;
    std::string sequence_;  // the bytes after the introducer, so far
    std::uint32_t code_point_ = 0;
    int continuation_left_ = 0;
    Clock::time_point started_{};
};

}  // namespace platform::terminal
