/*
 * Turns raw fuzz bytes into a run: a setup byte picks the adapter, mouse and arguments, then each
 * event byte goes to decode, which draws any operands it needs from the same Bytes cursor. Bytes
 * yields 0 once the input is used up, so a run cut short in the middle of an event still decodes.
 * The same bytes give the same run, since nothing outside the input is consulted.
 */
#include "key_run.hpp"

#include <array>

#include "harness.hpp"
#include "platform/key_codes.hpp"

namespace fuzz {
namespace {

namespace keys = platform::keys;

// A character typed on its own key, scan code and character, as the
// keyboard BIOS gives it.
constexpr std::uint16_t typed(char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    return static_cast<std::uint16_t>((keys::scan_code_of(byte) << 8) | byte);
}

// Indexed by the low five bits of an event byte, so it must hold 32 entries. Reordering them
// changes what an existing input means.
constexpr std::array<std::uint16_t, 32> named_keys = {
    keys::up, keys::down, keys::left, keys::right, keys::home, keys::end, keys::page_up, keys::page_down,
    keys::enter, keys::ctrl_enter, keys::alt('L'), keys::alt('S'), keys::alt('D'), keys::function(6),
    keys::function(7), keys::function(8), keys::insert, keys::del, keys::escape, keys::backspace, keys::tab,
    keys::shift_tab, keys::space, keys::alt('R'), keys::function(1), typed('a'), typed('Z'),
    typed('.'), typed(':'), typed('-'), typed('x'), keys::ctrl('A'),
};
static_assert(typed('a') == 0x1E61 && typed('Z') == 0x2C5A && typed(':') == 0x273A);
constexpr std::array<std::uint16_t, 4> click_buttons = {1, 2, 4, 3};
constexpr std::size_t max_events = 300;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

headless::ScriptToken decode(std::uint8_t op, Bytes& in) {
    const auto low = static_cast<std::uint8_t>(op & 31);
    switch (op >> 5) {
    case 0:
    case 1:
        return fuzz::key(named_keys[low]);
    case 2: {
        const std::uint8_t c = in.next();
        // The scan code stays within 02h to 36h and the character is never 0: byte 61h gives 61h
        // mod 35h = 2Ch, plus 2, so 2E61h.
        return fuzz::key(static_cast<std::uint16_t>(((0x02 + c % 0x35) << 8) | (c == 0 ? 0x20 : c)));
    }
    case 3: {
        const int digit = low % 10;
        const int scan = digit == 0 ? 0x0B : digit + 1;
        return fuzz::key(static_cast<std::uint16_t>((scan << 8) | ('0' + digit)));
    }
    case 4: {
        const int column = in.next() % 40;
        const int row = in.next() % 30;
        return fuzz::click(click_buttons[low & 3], column, row);
    }
    case 5: {
        const int column = in.next() % 40;
        const int row = in.next() % 30;
        // The low bit picks button 1 or 2, and the other four bits give a last argument of 1 to
        // 16: low 5 gives button 2 and 3.
        return fuzz::click(static_cast<std::uint16_t>(1 + (low & 1)), column, row, 1 + (low >> 1));
    }
    case 6:
        return fuzz::idle();
    default: {
        const std::uint8_t high = in.next();
        const auto code = static_cast<std::uint16_t>((high << 8) | in.next());
        // FFFFh is the reader's "nothing waiting": no keyboard gives it.
        return fuzz::key(code == 0xFFFF ? 0xFF00 : code);
    }
    }
}

}  // namespace

KeyRun decode_key_run(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    KeyRun run;
    const std::uint8_t setup = in.next();
    // setup is read as mixed digits: 20 gives profile 2, no mouse (20 / 6 = 3, odd) and "-n" (20 /
    // 12 = 1).
    run.profile = &platform::pc::all_profiles[setup % 6];
    run.mouse = (setup / 6) % 2 == 0;
    if ((setup / 12) % 3 == 1) {
        run.arguments.push_back("-n");
    } else if ((setup / 12) % 3 == 2) {
        run.arguments.push_back("alpha");
    }
    while (!in.empty() && run.tokens.size() < max_events) {
        run.tokens.push_back(decode(in.next(), in));
    }
    return run;
}

}  // namespace fuzz
