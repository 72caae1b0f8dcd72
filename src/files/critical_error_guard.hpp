#pragma once

namespace core { struct Editor; }

namespace files {

// Installed first at start-up: every DOS critical error clears the disk-ok
// bit and is answered with "ignore", so no disk error stops the editor.
void install_critical_error_guard(core::Editor& e);

}  // namespace files
