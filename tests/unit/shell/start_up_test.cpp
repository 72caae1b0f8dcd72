// Start-up without "-n": 350 lines asked for, a first set-up that only sets
// BIOS mode 1 (and then the page length, which the mode set rewrites), one
// cursor update, then the full set-up with the font.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/editor_fixture.hpp"
#include "shell/main_loop.hpp"

namespace {

using namespace shell_test;

TEST(StartUp, ModeOneThenCursorThenGeometryAndFont) {
    Machine m;
    m.write("zarvel.evf", std::string(4096, '\x3C'));
    m.pc.log().enabled = true;
    shell::start_up(m.editor, {});

    // The video BIOS calls, the CRTC writes and the BIOS data area writes, in order.
    std::vector<std::string> video;
    for (const std::string& entry : m.pc.log().described()) {
        if (entry.rfind("int10", 0) == 0 || entry.rfind("out", 0) == 0 || entry.rfind("write", 0) == 0) {
            video.push_back(entry.substr(0, entry.rfind("int10 AX=1100", 0) == 0 ? 13 : std::string::npos));
        }
    }
    EXPECT_EQ(video, (std::vector<std::string>{
                         "int10 AX=1201 BX=0030 CX=0000 DX=0000",
                         "int10 AX=0001 BX=0000 CX=0000 DX=0000",
                         "writew 0040:004C 0960",
                         "int10 AX=1A00 BX=0000 CX=0000 DX=0000 -> BX=0008",
                         "out 3D4 0F", "out 3D5 00", "out 3D4 0E", "out 3D5 00", "out 3D4 0A", "out 3D5 05",
                         "writew 0040:004C 0960",
                         "int10 AX=1A00 BX=0000 CX=0000 DX=0000 -> BX=0008",
                         "outw 3D4 0A09",
                         "int10 AX=1100",
                     }));
    const auto& e = m.editor;
    EXPECT_EQ(e.flags, core::editor_flags::mouse_active | core::editor_flags::track_list);
    EXPECT_EQ(e.cursor.offset, 0);
    EXPECT_EQ(e.cursor.step, 2);
    EXPECT_EQ(e.keyboard.repeat_count, 1);  // left by the track list
}

}  // namespace
