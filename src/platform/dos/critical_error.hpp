#pragma once
// Which host errors DOS would raise through INT 24h, the critical-error
// handler, and with which code in DI. They are the ones where the disk
// itself let the program down, not the request:
//
//   EROFS                          00h  write-protect error
//   ENXIO, ENODEV, ENOMEDIUM       02h  drive not ready
//   EMEDIUMTYPE                    07h  unknown media type
//   EIO, ENOSPC, EDQUOT (writing)  0Ah  write fault
//   EIO (reading)                  0Bh  read fault
//   ETXTBSY                        0Dh  sharing violation
//   ESTALE                         0Fh  invalid disk change
//
// Every other error (a missing file, a refused name, no permission) is an
// ordinary failure of the call, as DOS returns it with the carry flag set.

#include <cstdint>
#include <optional>

#include "platform/services.hpp"

namespace platform::dos {

// The INT 24h report for `error` in a read (`writing` false) or write; empty
// when DOS would not call the handler for it.
std::optional<platform::CriticalError> critical_error_for(int error, bool writing);

}  // namespace platform::dos
