#pragma once
// The record of what a program asked of the machine: every port access and
// every BIOS or driver call, in order, for tests to read.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::pc {

enum class LogKind : std::uint8_t {
    out_byte,  // port, value
    out_word,  // port, value
    in_byte,   // port, value read
    in_word,   // port, value read
    int10,    // AX, BX, CX, DX
    int16,    // AX on entry, AX returned
    int33,    // AX, BX, CX, DX
};

struct LogEntry {
    LogKind kind;
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
    std::uint16_t d = 0;

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

// "out 3D4 0F", "outw 3D4 0A09", "inw 3D4 1413", "int10 AX=1201 BX=0030" ...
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
