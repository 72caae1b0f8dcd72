#include "platform/terminal/key_decoder.hpp"

#include <cctype>

#include "platform/cp437.hpp"
#include "platform/pc_keys.hpp"
#include "platform/terminal/key_sequences.hpp"
#include "platform/terminal/mouse_reports.hpp"

namespace platform::terminal {
namespace {

void key(std::vector<InputEvent>& out, std::uint16_t code) { out.push_back(InputEvent::of_key(code)); }

void key(std::vector<InputEvent>& out, std::optional<std::uint16_t> code) {
    if (code) {
        out.push_back(InputEvent::of_key(*code));
    }
}

bool is_continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// High bytes that never made a character were meta keys: Alt sets bit 7 (the
// Linux console's meta-bit mode), and Alt-s (F3h), Alt-d (E4h) and their
// neighbours look like the start of a UTF-8 character until it fails.
void meta_keys(std::string_view bytes, std::vector<InputEvent>& out) {
    for (const char c : bytes) {
        key(out, alt_with(static_cast<std::uint8_t>(c) & 0x7F));
    }
}

}  // namespace

void KeyDecoder::start(State state, Clock::time_point now) {
    state_ = state;
    length_ = 0;
    started_ = now;
    due_ = now + (state == State::escape ? escape_prefix_window : escape_timeout);
}

void KeyDecoder::feed(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out) {
    switch (state_) {
    case State::ground: ground(byte, now, out); break;
    case State::escape: after_escape(byte, now, out); break;
    case State::csi: in_csi(byte, now, out); break;
    case State::ss3: in_ss3(byte, now, out); break;
    case State::utf8: in_utf8(byte, now, out); break;
    case State::csi_bracket:
        // The Linux console's F1..F5: ESC [ [ A .. ESC [ [ E.
        reset();
        if (byte >= 'A' && byte <= 'E') {
            key(out, keys::function(byte - 'A' + 1));
        }
        break;
    case State::x10_mouse:
        // ESC [ M and three raw bytes, each offset by 32; coordinates 1-based.
        keep(byte);
        if (length_ == 3) {
            const auto b = static_cast<std::uint8_t>(sequence_[0]);
            const auto x = static_cast<std::uint8_t>(sequence_[1]);
            const auto y = static_cast<std::uint8_t>(sequence_[2]);
            reset();
            if (const auto m = x10_mouse(b, x, y)) {
                out.push_back(InputEvent::of_mouse(*m));
            }
        }
        break;
    }
}

void KeyDecoder::ground(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out) {
    if (byte == 0x1B) {
        start(State::escape, now);
        return;
    }
    if (byte < 0x80) {
        key(out, key_for_byte(byte));
        return;
    }
    // A UTF-8 lead byte begins a character; any other high byte is an 8-bit
    // meta key (Alt sets bit 7).
    int continuation = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
        continuation = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        continuation = 2;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        continuation = 3;
    }
    if (continuation == 0) {
        key(out, alt_with(byte & 0x7F));
        return;
    }
    start(State::utf8, now);
    keep(byte);
    continuation_left_ = continuation;
    code_point_ = byte & (0x3Fu >> continuation);
}

void KeyDecoder::in_utf8(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out) {
    if (!is_continuation(byte)) {
        meta_keys(sequence(), out);
        reset();
        ground(byte, now, out);
        return;
    }
    keep(byte);
    code_point_ = (code_point_ << 6) | (byte & 0x3Fu);
    if (--continuation_left_ > 0) {
        return;
    }
    const std::size_t length = length_;
    const char32_t cp = code_point_;
    reset();
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return;
    }
    // A character the PC's character set lacks cannot be typed on it: dropped.
    if (const auto c = cp437::from_unicode(cp)) {
        out.push_back(InputEvent::of_key(*c));
    }
}

void KeyDecoder::after_escape(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out) {
    if (now >= started_ + escape_timeout) {
        typed_after_escape(byte, now, out);
        return;
    }
    if (byte == '[') {
        start(State::csi, started_);
        return;
    }
    if (byte == 'O') {
        start(State::ss3, started_);
        return;
    }
    if (byte == 0x1B) {
        key(out, keys::escape);
        start(State::escape, now);
        return;
    }
    if (const auto alt = alt_with(byte)) {
        reset();
        key(out, alt);
        return;
    }
    // Alt with a key that has no Alt code on the PC: the Esc, then the key.
    reset();
    key(out, keys::escape);
    ground(byte, now, out);
}

void KeyDecoder::typed_after_escape(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out) {
    // Too late for a terminal's sequence: a person typed the Esc. A letter
    // makes it Alt; anything else leaves the Esc a key of its own, so a digit
    // after it still types a count.
    reset();
    if (std::isalpha(byte) != 0 && byte < 0x80) {
        key(out, alt_with(byte));
        return;
    }
    key(out, keys::escape);
    ground(byte, now, out);
}

void KeyDecoder::in_csi(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out) {
    if (length_ == 0 && byte == 'M') {
        start(State::x10_mouse, started_);
        return;
    }
    if (length_ == 0 && byte == '[') {
        start(State::csi_bracket, started_);
        return;
    }
    // rxvt ends a Shift-modified key with '$', otherwise an intermediate byte.
    const bool rxvt_final = byte == '$' && length_ != 0 && sequence_[length_ - 1] >= '0' && sequence_[length_ - 1] <= '9';
    if (byte >= 0x40 && byte <= 0x7E) {
        finish_csi(byte, out);
        return;
    }
    if (rxvt_final) {
        finish_csi(byte, out);
        return;
    }
    if (byte >= 0x20 && byte <= 0x3F) {
        // Past the longest real sequence the rest is skipped up to its final byte.
        keep(byte);
        return;
    }
    // A control or high byte cannot be inside a sequence: what came before is
    // dropped and the byte counts on its own.
    reset();
    ground(byte, now, out);
}

void KeyDecoder::finish_csi(std::uint8_t final_byte, std::vector<InputEvent>& out) {
    const std::string_view params = sequence();
    reset();
    if (params.size() > longest_sequence) {
        return;
    }
    if (!params.empty() && params[0] == '<') {
        if (final_byte == 'M' || final_byte == 'm') {
            if (const auto m = sgr_mouse(params.substr(1), final_byte == 'm')) {
                out.push_back(InputEvent::of_mouse(*m));
            }
        }
        return;
    }
    if (!params.empty() && (params[0] < '0' || params[0] > ';')) {
        return;  // private reports (?, >, =) are answers, not keys
    }
    if (params.find_first_of(" !\"#%&'()*+,-./") != std::string_view::npos) {
        return;
    }
    if (is_suspend_report(params, final_byte)) {
        out.push_back(InputEvent::suspend());
        return;
    }
    key(out, csi_key(params, final_byte));
}

void KeyDecoder::in_ss3(std::uint8_t byte, Clock::time_point now, std::vector<InputEvent>& out) {
    // Some terminals put a modifier between: ESC O 5 P.
    if ((byte >= '0' && byte <= '9') || byte == ';') {
        keep(byte);
        if (length_ > longest_sequence) {
            reset();
        }
        return;
    }
    if (byte >= 0x40 && byte <= 0x7E) {
        reset();
        key(out, ss3_key(byte));
        return;
    }
    reset();
    ground(byte, now, out);
}

void KeyDecoder::timeout(Clock::time_point now, std::vector<InputEvent>& out) {
    if (state_ == State::ground || now < *deadline()) {
        return;
    }
    const State state = state_;
    const std::string_view seen = sequence();
    reset();
    switch (state) {
    case State::escape: key(out, keys::escape); break;
    case State::ss3:
        if (seen.empty()) {
            key(out, keys::alt('O'));
        }
        break;
    case State::utf8: meta_keys(seen, out); break;
    default: break;  // an unfinished sequence means nothing
    }
}

}  // namespace platform::terminal
