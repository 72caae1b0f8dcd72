#include "shell/key_reader.hpp"

#include "shell/editor.hpp"

namespace shell {

std::uint16_t key_service(Editor& e, std::uint8_t function) {
    std::uint16_t code = 0;
    if (function == key_peek) {
        const auto waiting = e.pc.peek_key();  // INT 16h AH=01h
        if (!waiting) {
            return nothing_waiting;
        }
        code = *waiting;
    } else {
        code = e.pc.read_key();  // INT 16h AH=00h
    }
    // The BIOS stores Ctrl-Break as 0000h; the editor takes it for Alt-X.
    return code == 0x0000 ? alt_x : code;
}

void read_key(Editor& e) {
    enum class CountEntry { idle, counting, literal };
    Keyboard& k = e.keyboard;
    k.repeat_count = 0;
    CountEntry state = CountEntry::idle;

    for (;;) {
        const std::uint16_t peeked = key_service(e, key_peek);
        const std::uint16_t code = peeked == nothing_waiting ? 0x0000 : key_service(e, key_take);
        k.key_code = code;
        const auto c = static_cast<std::uint8_t>(code & 0xFF);

        if (c != 0) {
            if (state != CountEntry::literal && c >= '0' && c <= '9') {
                k.repeat_count = static_cast<std::uint8_t>(k.repeat_count * 10 + (c - '0'));
                state = k.repeat_count != 0 ? CountEntry::counting : CountEntry::literal;
                continue;
            }
            k.key_code = c;  // a character key is its character alone
            return;
        }
        if (code == 0x0000) {
            // Nothing waiting. After a count the reader waits for its key,
            // unless the machine is being switched off.
            if (state == CountEntry::idle || e.pc.switched_off()) {
                return;
            }
            continue;
        }
        if (state == CountEntry::literal) {
            continue;  // a plain character was asked for: extended keys are dropped
        }
        return;
    }
}

}  // namespace shell
