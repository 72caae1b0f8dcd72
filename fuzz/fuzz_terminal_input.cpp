// The terminal's input on its own: bytes as reads deliver them, each read at
// its own time, through the key decoder and the line into the PC, pumped as
// the terminal front-end pumps it, the program reading every key a pump
// leaves and polling the mouse after each.
//
// Input: a run of reads, each one byte of delay since the last read (in
// milliseconds), one byte of length and that many bytes (fewer at the end).
//
// Invariants, besides no undefined behaviour: every key is a code the PC
// keyboard gives; every mouse report is of a cell a terminal can have, and
// the driver's pointer stays on the page; nothing is lost or reordered: the
// keys come out as they were decoded, every change of the buttons is seen by
// a poll of its own, and each key finds the buttons and the cell that the
// mouse events before it left, an Alt + left drag's leaving them as they were.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/pc/pc.hpp"
#include "platform/presentation/mouse_units.hpp"
#include "platform/terminal/input_feed.hpp"
#include "platform/terminal/key_decoder.hpp"

namespace {

using namespace platform::terminal;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::fflush(stderr);
        std::abort();
    }
}

// The codes INT 16h AH=00h gives for the keys of a US keyboard, as the BIOS
// tables list them: alone, with Shift (or Num Lock on the keypad), with Ctrl,
// with Alt. 0 where that combination gives nothing.
struct KeyCodes {
    std::uint16_t alone, shift, ctrl, alt;
};
constexpr KeyCodes pc_keyboard[] = {
    // Esc, the digit row, Backspace, Tab
    {0x011B, 0x011B, 0x011B, 0},      {0x0231, 0x0221, 0, 0x7800},      {0x0332, 0x0340, 0x0300, 0x7900},
    {0x0433, 0x0423, 0, 0x7A00},      {0x0534, 0x0524, 0, 0x7B00},      {0x0635, 0x0625, 0, 0x7C00},
    {0x0736, 0x075E, 0x071E, 0x7D00}, {0x0837, 0x0826, 0, 0x7E00},      {0x0938, 0x092A, 0, 0x7F00},
    {0x0A39, 0x0A28, 0, 0x8000},      {0x0B30, 0x0B29, 0, 0x8100},      {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    {0x0D3D, 0x0D2B, 0, 0x8300},      {0x0E08, 0x0E08, 0x0E7F, 0},      {0x0F09, 0x0F00, 0, 0},
    // Q W E R T Y U I O P [ ] Enter
    {0x1071, 0x1051, 0x1011, 0x1000}, {0x1177, 0x1157, 0x1117, 0x1100}, {0x1265, 0x1245, 0x1205, 0x1200},
    {0x1372, 0x1352, 0x1312, 0x1300}, {0x1474, 0x1454, 0x1414, 0x1400}, {0x1579, 0x1559, 0x1519, 0x1500},
    {0x1675, 0x1655, 0x1615, 0x1600}, {0x1769, 0x1749, 0x1709, 0x1700}, {0x186F, 0x184F, 0x180F, 0x1800},
    {0x1970, 0x1950, 0x1910, 0x1900}, {0x1A5B, 0x1A7B, 0x1A1B, 0},      {0x1B5D, 0x1B7D, 0x1B1D, 0},
    {0x1C0D, 0x1C0D, 0x1C0A, 0},
    // A S D F G H J K L ; ' `
    {0x1E61, 0x1E41, 0x1E01, 0x1E00}, {0x1F73, 0x1F53, 0x1F13, 0x1F00}, {0x2064, 0x2044, 0x2004, 0x2000},
    {0x2166, 0x2146, 0x2106, 0x2100}, {0x2267, 0x2247, 0x2207, 0x2200}, {0x2368, 0x2348, 0x2308, 0x2300},
    {0x246A, 0x244A, 0x240A, 0x2400}, {0x256B, 0x254B, 0x250B, 0x2500}, {0x266C, 0x264C, 0x260C, 0x2600},
    {0x273B, 0x273A, 0, 0},           {0x2827, 0x2822, 0, 0},           {0x2960, 0x297E, 0, 0},
    // \ Z X C V B N M , . /
    {0x2B5C, 0x2B7C, 0x2B1C, 0},      {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00}, {0x2D78, 0x2D58, 0x2D18, 0x2D00},
    {0x2E63, 0x2E43, 0x2E03, 0x2E00}, {0x2F76, 0x2F56, 0x2F16, 0x2F00}, {0x3062, 0x3042, 0x3002, 0x3000},
    {0x316E, 0x314E, 0x310E, 0x3100}, {0x326D, 0x324D, 0x320D, 0x3200}, {0x332C, 0x333C, 0, 0},
    {0x342E, 0x343E, 0, 0},           {0x352F, 0x353F, 0, 0},
    // keypad *, the space bar
    {0x372A, 0x372A, 0x7200, 0},      {0x3920, 0x3920, 0x3920, 0x3920},
    // F1 .. F10
    {0x3B00, 0x5400, 0x5E00, 0x6800}, {0x3C00, 0x5500, 0x5F00, 0x6900}, {0x3D00, 0x5600, 0x6000, 0x6A00},
    {0x3E00, 0x5700, 0x6100, 0x6B00}, {0x3F00, 0x5800, 0x6200, 0x6C00}, {0x4000, 0x5900, 0x6300, 0x6D00},
    {0x4100, 0x5A00, 0x6400, 0x6E00}, {0x4200, 0x5B00, 0x6500, 0x6F00}, {0x4300, 0x5C00, 0x6600, 0x7000},
    {0x4400, 0x5D00, 0x6700, 0x7100},
    // the keypad: Home Up PgUp - Left 5 Right + End Down PgDn Ins Del
    {0x4700, 0x4737, 0x7700, 0},      {0x4800, 0x4838, 0, 0},           {0x4900, 0x4939, 0x8400, 0},
    {0x4A2D, 0x4A2D, 0, 0},           {0x4B00, 0x4B34, 0x7300, 0},      {0, 0x4C35, 0, 0},
    {0x4D00, 0x4D36, 0x7400, 0},      {0x4E2B, 0x4E2B, 0, 0},           {0x4F00, 0x4F31, 0x7500, 0},
    {0x5000, 0x5032, 0, 0},           {0x5100, 0x5133, 0x7600, 0},      {0x5200, 0x5230, 0, 0},
    {0x5300, 0x532E, 0, 0},
};

bool pc_keyboard_gives(std::uint16_t code) {
    // Ctrl-Break stores 0000h; Alt with a number typed on the keypad gives
    // that character with scan code 0.
    if ((code >> 8) == 0) {
        return true;
    }
    return std::any_of(std::begin(pc_keyboard), std::end(pc_keyboard), [code](const KeyCodes& k) {
        return code == k.alone || code == k.shift || code == k.ctrl || code == k.alt;
    });
}

// The largest cell a terminal can report: its size is 16 bits wide.
constexpr int largest_cell = 0xFFFF;

std::uint16_t buttons_after(std::uint16_t buttons, const MouseEvent& m) {
    if (m.action == MouseAction::press) {
        return static_cast<std::uint16_t>(buttons | driver_button(m.button));
    }
    if (m.action == MouseAction::release) {
        return m.button == MouseButton::none ? std::uint16_t{0}
                                             : static_cast<std::uint16_t>(buttons & ~driver_button(m.button));
    }
    return buttons;
}

// What the mouse events before a key leave for it, as the program sees it.
struct MouseSeen {
    std::uint16_t buttons = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    bool operator==(const MouseSeen&) const = default;
};

class Run {
public:
    Run() {
        // As the editor's mouse start leaves the driver.
        pc_.mouse().reset();
        pc_.mouse().set_vertical_range(0, platform::presentation::last_row_y);
        const auto state = pc_.mouse().state();
        expected_ = {0, state.x, state.y};
        seen_changes_.push_back(0);
        expected_changes_.push_back(0);
    }

    // One read at `now`, after the Esc timeout the front-end would have
    // woken for in the meantime.
    void read(const std::uint8_t* bytes, std::size_t size, Clock::time_point now) {
        std::vector<InputEvent> events;
        if (const auto due = decoder_.deadline(); due && *due <= now) {
            decoder_.timeout(*due, events);
        }
        for (std::size_t i = 0; i < size; ++i) {
            decoder_.feed(bytes[i], now, events);
        }
        decoder_.timeout(now, events);
        take(events);
        pump_all();
    }

    // The input has ended: whatever waits for its timeout comes out.
    void finish(Clock::time_point now) {
        std::vector<InputEvent> events;
        if (const auto due = decoder_.deadline()) {
            decoder_.timeout(std::max(now, *due), events);
        }
        check(!decoder_.deadline().has_value(), "the decoder waits after its timeout");
        take(events);
        pump_all();
        check(keys_out_ == keys_in_, "keys lost or reordered");
        check(seen_changes_ == expected_changes_, "a change of the buttons was not seen by a poll of its own");
    }

private:
    void take(const std::vector<InputEvent>& events) {
        for (const InputEvent& event : events) {
            if (event.kind == InputEvent::Kind::key) {
                check(pc_keyboard_gives(event.key), "a key the PC keyboard cannot give");
                keys_in_.push_back(event.key);
                expected_for_key_.push_back(expected_);
            } else if (event.kind == InputEvent::Kind::mouse) {
                const MouseEvent& m = event.mouse;
                check(m.action <= MouseAction::motion && m.button <= MouseButton::none, "a mouse event out of its range");
                check(m.column >= 0 && m.column < largest_cell && m.row >= 0 && m.row < largest_cell,
                      "a mouse report of a cell no terminal has");
                if (marks_a_block(m)) {
                    feed_.push(event);
                    continue;  // the session's block; the driver hears nothing of it
                }
                const std::uint16_t buttons = buttons_after(expected_.buttons, m);
                if (buttons != expected_.buttons) {
                    expected_changes_.push_back(buttons);
                }
                expected_.buttons = buttons;
                // The nearest cell of the page; the driver's vertical range
                // ends at the top of the last row.
                namespace page = platform::presentation;
                expected_.x = static_cast<std::uint16_t>(page::cell_centre_x(std::clamp(m.column, 0, page::page_columns - 1)));
                expected_.y = static_cast<std::uint16_t>(
                    std::min(page::cell_centre_y(std::clamp(m.row, 0, page::page_rows - 1)), int{page::last_row_y}));
            } else {
                check(event.kind == InputEvent::Kind::suspend, "an event of no kind");
                continue;  // the front-end raises SIGTSTP; nothing reaches the PC
            }
            feed_.push(event);
        }
    }

    // An Alt + left drag marks a block and never reaches the mouse driver:
    // it begins with a press of the left button alone, Alt held, while no
    // button is down, and lasts to its release or the next press.
    bool marks_a_block(const MouseEvent& m) {
        if (m.action == MouseAction::press) {
            dragging_ = m.button == MouseButton::left && m.alt && expected_.buttons == 0;
            return dragging_;
        }
        if (!dragging_) {
            return false;
        }
        if (m.action == MouseAction::release) {
            dragging_ = false;
        }
        return true;
    }

    void pump_all() {
        // Each pump hands over at least one waiting event, so this ends.
        while (feed_.waiting()) {
            check(feed_.deliver(pc_), "a pump with events waiting handed over none");
            const auto state = pc_.mouse().state();
            check(platform::presentation::column_at(state.x) < platform::presentation::page_columns &&
                      platform::presentation::row_at(state.y) < platform::presentation::page_rows,
                  "the pointer left the page");
            const MouseSeen seen{state.buttons, state.x, state.y};
            if (seen.buttons != seen_changes_.back()) {
                seen_changes_.push_back(seen.buttons);
            }
            while (pc_.key_waiting()) {
                check(keys_out_.size() < expected_for_key_.size(), "a key out of nowhere");
                check(seen == expected_for_key_[keys_out_.size()], "a key found the mouse not as it was typed");
                keys_out_.push_back(pc_.read_key());
            }
        }
    }

    platform::pc::Pc pc_{platform::pc::vga_profile, true};
    KeyDecoder decoder_;
    InputFeed feed_;
    MouseSeen expected_;
    bool dragging_ = false;
    std::vector<std::uint16_t> keys_in_;
    std::vector<std::uint16_t> keys_out_;
    std::vector<MouseSeen> expected_for_key_;
    std::vector<std::uint16_t> expected_changes_;
    std::vector<std::uint16_t> seen_changes_;
};

constexpr std::size_t max_reads = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run run;
    Clock::time_point now{};
    std::size_t at = 0;
    for (std::size_t reads = 0; at < size && reads < max_reads; ++reads) {
        now += std::chrono::milliseconds(data[at++]);
        const std::size_t length = at < size ? data[at++] : 0;
        const std::size_t taken = std::min(length, size - at);
        run.read(data + at, taken, now);
        at += taken;
    }
    run.finish(now);
    return 0;
}
