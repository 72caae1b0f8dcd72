/*
 * Turns the errno of a failed host read or write into the INT 24h report by a linear search of a
 * small constant table; an errno without a row gives nothing, which leaves it an ordinary failure.
 * No state is kept between calls.
 */
#include "platform/dos/critical_error.hpp"

#include <array>
#include <cerrno>

namespace platform::dos {
namespace {

// INT 24h: the error codes in DI.
constexpr std::uint8_t write_protect = 0x00;
constexpr std::uint8_t drive_not_ready = 0x02;
constexpr std::uint8_t unknown_media = 0x07;
constexpr std::uint8_t write_fault = 0x0A;
constexpr std::uint8_t read_fault = 0x0B;
constexpr std::uint8_t sharing_violation = 0x0D;
constexpr std::uint8_t invalid_disk_change = 0x0F;

struct CriticalCode {
    int error;
    std::uint8_t reading;  // the code when the call read
    std::uint8_t writing;  // the code when it wrote
};

// One row per errno, since the search stops at the first match. Only EIO depends on the direction:
// it gives 0Bh for a read and 0Ah for a write, while ENOSPC gives 0Ah either way.
constexpr std::array<CriticalCode, 10> critical_codes = {{
    // errno        reading              writing
    {EROFS,         write_protect,       write_protect},
    {ENXIO,         drive_not_ready,     drive_not_ready},
    {ENODEV,        drive_not_ready,     drive_not_ready},
    {ENOMEDIUM,     drive_not_ready,     drive_not_ready},
    {EMEDIUMTYPE,   unknown_media,       unknown_media},
    {EIO,           read_fault,          write_fault},
    {ENOSPC,        write_fault,         write_fault},
    {EDQUOT,        write_fault,         write_fault},
    {ETXTBSY,       sharing_violation,   sharing_violation},
    {ESTALE,        invalid_disk_change, invalid_disk_change},
}};

}  // namespace

std::optional<platform::CriticalError> critical_error_for(int error, bool writing) {
    for (const CriticalCode& entry : critical_codes) {
        if (entry.error == error) {
            return platform::CriticalError{writing ? entry.writing : entry.reading, writing};
        }
    }
    return std::nullopt;
}

}  // namespace platform::dos
