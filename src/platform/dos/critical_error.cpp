#include "platform/dos/critical_error.hpp"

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

std::optional<std::uint8_t> code_for(int error, bool writing) {
    switch (error) {
        case EROFS:
            return write_protect;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return drive_not_ready;
        case EMEDIUMTYPE:
            return unknown_media;
        case EIO:
            return writing ? write_fault : read_fault;
        case ENOSPC:
        case EDQUOT:
            return write_fault;
        case ETXTBSY:
            return sharing_violation;
        case ESTALE:
            return invalid_disk_change;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<platform::CriticalError> critical_error_for(int error, bool writing) {
    const auto code = code_for(error, writing);
    if (!code) {
        return std::nullopt;
    }
    return platform::CriticalError{*code, writing};
}

}  // namespace platform::dos
