#include "shell/key_reader.hpp"

#include <optional>

#include "core/editor.hpp"

namespace shell {

namespace {

// The BIOS stores Ctrl-Break as 0000h; the editor takes it for Alt-X.
std::uint16_t as_editor_code(std::uint16_t code) { return code == platform::keys::ctrl_break ? alt_x : code; }

// INT 16h AH=01h, once: the waiting key's code, or nothing.
std::optional<std::uint16_t> peek_waiting(core::Editor& e) {
    const auto waiting = e.pc.peek_key();
    if (!waiting) {
        return std::nullopt;
    }
    return as_editor_code(*waiting);
}

}  // namespace

std::uint16_t key_service(core::Editor& e, std::uint8_t function) {
    if (function == key_peek) {
        return peek_waiting(e).value_or(nothing_waiting);
    }
    return as_editor_code(e.pc.read_key());  // INT 16h AH=00h
}

bool read_key(core::Editor& e) {
    enum class CountEntry { idle, counting, literal };
    Keyboard& k = e.keyboard;
    k.repeat_count = 0;
    CountEntry state = CountEntry::idle;

    for (;;) {
        // The peek's own answer tells an empty buffer from a waiting key
        // whose code happens to be FFFFh: taken as the character FFh, that
        // key cannot sit in the buffer for good and lock out every key
        // behind it, Alt-X included.
        const std::uint16_t code = peek_waiting(e) ? key_service(e, key_take) : platform::keys::nothing_typed;
        k.key_code = code;
        const std::uint8_t c = platform::keys::character_of(code);

        if (c != 0) {
            if (state != CountEntry::literal && c >= '0' && c <= '9') {
                k.repeat_count = static_cast<std::uint8_t>(k.repeat_count * 10 + (c - '0'));
                state = k.repeat_count != 0 ? CountEntry::counting : CountEntry::literal;
                continue;
            }
            k.key_code = c;  // a character key is its character alone
            return true;
        }
        if (code == platform::keys::nothing_typed) {
            // Nothing waiting. After a count the reader waits for its key,
            // unless the machine is being switched off.
            if (state == CountEntry::idle) {
                return true;
            }
            if (e.pc.switched_off()) {
                // No key came: the reader was polling, and a poll leaves
                // KeyCode 0000h.
                k.key_code = platform::keys::nothing_typed;
                return false;
            }
            continue;
        }
        if (state == CountEntry::literal) {
            continue;  // a plain character was asked for: extended keys are dropped
        }
        return true;
    }
}

}  // namespace shell
