// Keys and mouse events through the editor, on every adapter, with and
// without a mouse, in a directory of a few tracks, a font, and the links and
// files that are not tracks that no save may write through (file_oracle.hpp).
//
// Byte 0: adapter (mod 6), mouse driver ((/6) mod 2), command line ((/12)
// mod 3: none, "-n", a track name). Then one event per byte, by its top
// three bits: 0-1 a named key, 2 a typed character (next byte), 3 a digit,
// 4 a click (next two bytes: column, row), 5 a hold, 6 an idle pass, 7 any
// BIOS code but FFFFh (next two bytes).

#include <array>

#include "file_oracle.hpp"
#include "harness.hpp"

namespace {

constexpr std::array<std::uint16_t, 32> named_keys = {
    0x4800, 0x5000, 0x4B00, 0x4D00, 0x4700, 0x4F00, 0x4900, 0x5100,  // movement
    0x1C0D, 0x1C0A, 0x2600, 0x1F00, 0x2000, 0x4000, 0x4100, 0x4200,  // Enter LF Alt-L/S/D F6 F7 F8
    0x5200, 0x5300, 0x011B, 0x0E08, 0x0F09, 0x0F00, 0x3920, 0x1300,  // Ins Del Esc BS Tab S-Tab Space Alt-R
    0x3B00, 0x1E61, 0x2C5A, 0x342E, 0x273A, 0x0C2D, 0x2D78, 0x1E01,  // F1 a Z . : - x Ctrl-A
};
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare_process();
    if (size == 0) {
        return 0;
    }
    Bytes in(data, size);
    const std::uint8_t setup = in.next();
    const auto& profile = platform::pc::all_profiles[setup % 6];
    const bool mouse = (setup / 6) % 2 == 0;
    std::vector<const char*> arguments;
    if ((setup / 12) % 3 == 1) {
        arguments.push_back("-n");
    } else if ((setup / 12) % 3 == 2) {
        arguments.push_back("alpha");
    }

    std::vector<headless::ScriptToken> tokens;
    while (!in.empty() && tokens.size() < max_events) {
        tokens.push_back(decode(in.next(), in));
    }

    fuzz::Sandbox box;
    fuzz::seed_files(box);
    fuzz::FileOracle oracle(box);
    oracle.plant_hazards();
    const auto before = box.names();
    oracle.take_picture();
    {
        fuzz::Session session(box, profile, mouse);
        session.run(arguments, std::move(tokens));
    }
    box.check_untouched_outside(before);
    oracle.check();
    return 0;
}
