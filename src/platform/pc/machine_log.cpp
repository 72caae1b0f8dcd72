/*
 * Turns recorded port, BIOS, mouse and BIOS data area accesses into one line of text each. Both
 * listings go through describe(), which writes the access by its kind and then adds the registers
 * that came back. They keep the order of the entries and change nothing in the log.
 */
#include "platform/pc/machine_log.hpp"

#include <cstdio>

namespace platform::pc {

namespace {

std::string returned_part(const Returned& r) {
    if (r.registers == 0) {
        return "";
    }
    static constexpr const char* names[] = {"AX", "BX", "CX", "DX"};
    std::string text = " ->";
    for (std::size_t i = 0; i < r.values.size(); ++i) {
        // Bit i of the mask stands for names[i]: a mask of 5 prints AX and CX and passes over BX
        // and DX.
        if ((r.registers & (1u << i)) != 0) {
            char part[16];
            std::snprintf(part, sizeof part, " %s=%04X", names[i], r.values[i]);
            text += part;
        }
    }
    return text;
}

}  // namespace

std::string describe(const LogEntry& e) {
    // Each kind needs a case of its own below, for nothing else fills this buffer before it is
    // read.
    char text[64];
    switch (e.kind) {
    case LogKind::out_byte:
        std::snprintf(text, sizeof text, "out %03X %02X", e.a, e.b);
        break;
    case LogKind::out_word:
        std::snprintf(text, sizeof text, "outw %03X %04X", e.a, e.b);
        break;
    case LogKind::in_byte:
        std::snprintf(text, sizeof text, "in %03X %02X", e.a, e.b);
        break;
    case LogKind::in_word:
        std::snprintf(text, sizeof text, "inw %03X %04X", e.a, e.b);
        break;
    case LogKind::int10:
        std::snprintf(text, sizeof text, "int10 AX=%04X BX=%04X CX=%04X DX=%04X", e.a, e.b, e.c, e.d);
        break;
    case LogKind::int16:
        // The function number is the high byte of `a`: 0100h prints as AH=01, with `b` beside it
        // as AX.
        std::snprintf(text, sizeof text, "int16 AH=%02X AX=%04X", e.a >> 8, e.b);
        break;
    case LogKind::int33:
        std::snprintf(text, sizeof text, "int33 AX=%04X BX=%04X CX=%04X DX=%04X", e.a, e.b, e.c, e.d);
        break;
    case LogKind::bda_byte:
        std::snprintf(text, sizeof text, "write 0040:%04X %02X", e.a, e.b);
        break;
    case LogKind::bda_word:
        std::snprintf(text, sizeof text, "writew 0040:%04X %04X", e.a, e.b);
        break;
    }
    return text + returned_part(e.returned);
}

std::vector<std::string> MachineLog::port_writes() const {
    std::vector<std::string> out;
    for (const LogEntry& e : entries_) {
        // Only writes to ports pass; port reads and writes to the BIOS data area are left out.
        if (e.kind == LogKind::out_byte || e.kind == LogKind::out_word) {
            out.push_back(describe(e));
        }
    }
    return out;
}

std::vector<std::string> MachineLog::described() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const LogEntry& e : entries_) {
        out.push_back(describe(e));
    }
    return out;
}

}  // namespace platform::pc
