#include "files/critical_error_guard.hpp"

#include "core/editor.hpp"

namespace files {

void install_critical_error_guard(core::Editor& e) {
    // INT 24h: whatever DOS reports, the operation in progress learns of it
    // through the disk-ok bit, and DOS is told to ignore it (action 0), so
    // the user is never asked to abort, retry or ignore.
    e.dos.install_critical_error_handler([&e](const platform::CriticalError&) -> std::uint8_t {
        e.flags = static_cast<std::uint8_t>(e.flags & ~core::editor_flags::disk_ok);
        return 0;
    });
}

}  // namespace files
