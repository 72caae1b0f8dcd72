#pragma once
// Esc, then a letter typed within a second, is Alt with that letter, as
// readline and emacs take it: every command works where Alt never arrives (a
// terminal that eats it, a desktop or a browser that takes Alt keys for
// itself). Only a letter: every command is an Alt letter, and a digit after
// an Esc still types a count. A pure function of the keys and the time they
// arrive, for the window and the web page; the terminal's decoder does the
// same on its bytes.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// How long an Esc waits for its letter. A lone Esc only types its
// character into the page, so it can wait.
inline constexpr std::chrono::milliseconds escape_prefix_window{1000};

class EscapePrefix {
public:
    using Clock = std::chrono::steady_clock;

    // The BIOS code of a key that arrived at `now`; the codes it gives go to
    // `out`: an Esc is held, a letter after it is Alt with that letter, any
    // other key comes after the Esc it follows. The letter is the one the
    // key types.
    void feed(std::uint16_t code, Clock::time_point now, std::vector<std::uint16_t>& out);
    // The same for a front-end that knows the key's letter otherwise (the
    // page names the key pressed, as its Alt keys go by): `letter` A..Z or
    // a..z, anything else (0: a key with a modifier) is no letter.
    void feed(std::uint16_t code, char letter, Clock::time_point now, std::vector<std::uint16_t>& out);
    // At or after deadline(): the Esc that waited in vain comes on its own.
    // Earlier calls change nothing.
    void timeout(Clock::time_point now, std::vector<std::uint16_t>& out);
    // When timeout() must be called, while an Esc waits.
    std::optional<Clock::time_point> deadline() const;
    // Input dropped (the game ran meanwhile): nothing waits any more.
    void reset() { held_since_.reset(); }

private:
    std::optional<Clock::time_point> held_since_;
};

}  // namespace platform
