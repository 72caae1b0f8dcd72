#pragma once
// One editor over a fresh emulated PC, with the adapter chosen and a mouse
// driver or none, and host DOS services over a fresh directory: what every
// test of the editor starts from.

#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/pc/pc.hpp"
#include "support/temp_dir.hpp"

namespace test_support {

struct EditorMachine {
    explicit EditorMachine(const platform::pc::AdapterProfile& profile = platform::pc::vga_profile, bool mouse = true)
        : pc(profile, mouse), dos(dir.path()), editor(platform::Services{pc, dos}) {}

    TempDir dir;
    platform::pc::Pc pc;
    platform::dos::HostDos dos;
    core::Editor editor;
};

}  // namespace test_support
