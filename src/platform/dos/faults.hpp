#pragma once
// The test fault hook: one armed fault per point, each spent by the next call
// that reaches its point. The editor's fault-matrix tests arm them through
// HostDos::inject() to make a disk misbehave on cue.
//
//   Fault::fail(FaultPoint::write, ENOSPC)   the next write fails with ENOSPC
//                                            (a critical error: reported)
//   Fault::fail(FaultPoint::open, ENOENT)    the next open fails, not critical
//   Fault::short_write(3)                    the next write stops after 3 bytes
//
// Points: open (either mode, before anything is touched), read, write,
// close (the host close of the stream), and, inside the close of a written
// stream, fsync and rename of the save's commit. A failed write or a short
// one leaves the stream unable to complete: its close fails and the previous
// file stays as it was.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::dos {

enum class FaultPoint : std::uint8_t { open, read, write, close, fsync, rename };
inline constexpr std::size_t fault_point_count = 6;

struct Fault {
    FaultPoint point = FaultPoint::open;
    int error = 0;              // the errno the call fails with; 0: none
    std::size_t accepted = 0;   // write only: bytes that reach the file first

    static Fault fail(FaultPoint point, int error) { return {point, error, 0}; }
    static Fault short_write(std::size_t bytes) { return {FaultPoint::write, 0, bytes}; }
};

class FaultPlan {
public:
    void arm(const Fault& fault) { armed_[index(fault.point)] = fault; }

    // The fault armed at `point`, disarmed as it is handed out.
    std::optional<Fault> take(FaultPoint point) {
        auto& slot = armed_[index(point)];
        auto fault = slot;
        slot.reset();
        return fault;
    }

private:
    static std::size_t index(FaultPoint point) { return static_cast<std::size_t>(point); }
    std::array<std::optional<Fault>, fault_point_count> armed_{};
};

}  // namespace platform::dos
