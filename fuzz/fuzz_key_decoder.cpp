// The terminal's key decoder alone: bytes in, keys and mouse events out.
// Nothing else is linked (check.hpp is all it takes of the harness), so
// the fuzzer's coverage map holds the decoder alone and a run costs what
// decoding costs. A byte FFh followed by n lets n times 10 ms pass (and
// calls the timeout when it is due); every other byte arrives as it stands.
//
// After every byte: a deadline only while a sequence is unfinished, and no
// later than the longest wait; after the last, once every wait is over,
// nothing left unfinished. No key is FFFFh (the reader's "nothing waiting"),
// no mouse event lies before the first cell.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "check.hpp"
#include "platform/terminal/key_decoder.hpp"

namespace {

namespace term = platform::terminal;
using namespace std::chrono_literals;

void check_events(const std::vector<term::InputEvent>& events) {
    for (const term::InputEvent& event : events) {
        if (event.kind == term::InputEvent::Kind::key) {
            fuzz::check(event.key != 0xFFFF, "a key of FFFFh");
        } else if (event.kind == term::InputEvent::Kind::mouse) {
            fuzz::check(event.mouse.column >= 0 && event.mouse.row >= 0, "a mouse event before the first cell");
        }
    }
}

}  // namespace

// Flattened: under the sanitizers' checks the inliner finds even
// optional's and chrono's one-line members too costly, so each would be a
// call, with its own coverage counter, several times a byte.
extern "C" [[gnu::flatten]] int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    term::KeyDecoder decoder;
    // One list for every run, emptied: its room stays, so a run allocates
    // nothing the decoder does not.
    static std::vector<term::InputEvent> events;
    events.clear();
    term::Clock::time_point now{};
    const auto longest_wait = std::max(term::escape_timeout, term::escape_prefix_window);
    // The deadline after the last byte is the one still in force: only a
    // byte or a timeout changes it, so it is asked once a byte.
    std::optional<term::Clock::time_point> deadline;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 1 < size) {
            now += data[++i] * 10ms;
            if (deadline && *deadline <= now) {
                decoder.timeout(now, events);
            }
        } else {
            decoder.feed(data[i], now, events);
        }
        deadline = decoder.deadline();
        if (deadline) {
            fuzz::check(*deadline <= now + longest_wait, "a deadline past the longest wait");
        }
    }
    now += longest_wait;
    decoder.timeout(now, events);
    fuzz::check(!decoder.deadline().has_value(), "a sequence left unfinished after every wait");
    check_events(events);
    return 0;
}
