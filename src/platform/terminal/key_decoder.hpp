#pragma once
// Terminal input bytes to BIOS key codes and mouse events. A pure function of
// the bytes and the time they arrive: the only time that matters is how long
// an Esc has waited, which tells the start of a sequence, an Esc typed as the
// Alt prefix and a lone Esc key apart.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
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
    std::optional<Clock::time_point> deadline() const {
        if (state_ == State::ground) {
            return std::nullopt;
        }
        return due_;
    }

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
    // Back to ground; the bytes kept stay where they are until the next one
    // is kept, so what was just read from sequence() may still be decoded.
    void reset() { state_ = State::ground; length_ = 0; }
    // A byte of the sequence, while there is room: past the last a sequence
    // is too long to mean anything, whatever else comes.
    void keep(std::uint8_t byte) {
        if (length_ < sequence_.size()) {
            sequence_[length_++] = static_cast<char>(byte);
        }
    }
    std::string_view sequence() const { return {sequence_.data(), length_}; }

    // Longer than any sequence a terminal sends for a key or a mouse report;
    // anything longer is noise and is dropped rather than kept forever.
    static constexpr std::size_t longest_sequence = 32;

    State state_ = State::ground;
    // The bytes after the introducer, so far: one more than the longest a
    // terminal sends, which marks a sequence too long to mean anything.
    std::array<char, longest_sequence + 1> sequence_{};
    std::size_t length_ = 0;
    std::uint32_t code_point_ = 0;
    int continuation_left_ = 0;
    Clock::time_point started_{};
    // The deadline of the sequence begun at started_: asked after every
    // byte, so worked out once, when the sequence begins.
    Clock::time_point due_{};
};

}  // namespace platform::terminal
