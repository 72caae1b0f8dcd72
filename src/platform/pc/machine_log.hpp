#pragma once
// The record of what a program asked of the machine: every port access,
// every BIOS or driver call and every write into the BIOS data area, in
// order, for tests to read. A call is logged with the registers it passes
// and, where it answers in registers, with what it returned.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::pc {

enum class LogKind : std::uint8_t {
    out_byte,    // a port, b value
    out_word,    // a port, b value
    in_byte,     // a port, b value read
    in_word,     // a port, b value read
    int10,       // a..d AX, BX, CX, DX passed
    int16,       // a AX on entry, b AX returned
    int33,       // a..d AX, BX, CX, DX passed
    bda_byte,    // a offset in segment 0040h, b value
    bda_word,    // a offset in segment 0040h, b value
};

// The registers a call answers in: which of AX, BX, CX, DX, and their values.
struct Returned {
    static constexpr std::uint8_t ax = 0x1;
    static constexpr std::uint8_t bx = 0x2;
    static constexpr std::uint8_t cx = 0x4;
    static constexpr std::uint8_t dx = 0x8;

    std::uint8_t registers = 0;
    std::array<std::uint16_t, 4> values{};  // AX, BX, CX, DX

    friend bool operator==(const Returned&, const Returned&) = default;
};

struct LogEntry {
    LogKind kind;
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
    std::uint16_t d = 0;
    Returned returned{};

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

// "out 3D4 0F", "outw 3D4 0A09", "inw 3D4 1413", "int10 AX=1201 BX=0030 ...",
// "int10 AX=1A00 BX=0000 CX=0000 DX=0000 -> BX=0008", "writew 0040:004C 0960" ...
std::string describe(const LogEntry& entry);

class MachineLog {
public:
    bool enabled = false;

    void add(const LogEntry& entry) {
        if (enabled) {
            entries_.push_back(entry);
        }
    }
    const std::vector<LogEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // The port writes only, described, in order.
    std::vector<std::string> port_writes() const;
    // Every entry, described.
    std::vector<std::string> described() const;

private:
    std::vector<LogEntry> entries_;
};

}  // namespace platform::pc
