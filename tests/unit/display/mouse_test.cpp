// The mouse: started only with a driver and not on DisplayType 0, a held
// button read as Enter or LF on the cell under the pointer, and the pointer's
// hides and shows kept paired by every writer of the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/mouse.hpp"
#include "display/set_up.hpp"
#include "shell/editor_fixture.hpp"
#include "platform/pc_keys.hpp"
#include "shell/main_loop.hpp"

namespace {

using namespace shell_test;
namespace pc = platform::pc;
namespace keys = platform::keys;

TEST(MousePoll, ButtonsBecomeEnterOrLineFeedOnThePointerCell) {
    struct Case {
        const char* name;
        std::uint16_t buttons;
        int x;
        int y;
        std::uint16_t key_code;
        std::uint8_t column;
        std::uint8_t row;
    };
    const Case cases[] = {
        {"left", 1, 5 * 16 + 8, 3 * 8 + 4, keys::character('\r'), 5, 3},
        {"right", 2, 5 * 16 + 8, 3 * 8 + 4, keys::character('\n'), 5, 3},
        {"middle", 4, 5 * 16 + 8, 3 * 8 + 4, keys::character('\n'), 5, 3},
        {"left and right", 3, 31 * 16, 9 * 8, keys::character('\r'), 31, 9},
        {"far corner, held in range", 1, 700, 400, keys::character('\r'), 39, 29},
        {"none: the key stays", 0, 5 * 16, 3 * 8, keys::right, 2, 0},
    };
    for (const Case& c : cases) {
        Machine m;
        auto& e = m.editor;
        display::set_up_display(e, 0);
        e.cursor = {4, 2, 2, 0};
        e.keyboard.key_code = keys::right;
        m.pc.mouse().move_to(c.x, c.y);
        m.pc.mouse().set_buttons(c.buttons);
        display::poll_mouse(e);
        EXPECT_EQ(e.keyboard.key_code, c.key_code) << c.name;
        EXPECT_EQ(e.cursor.column, c.column) << c.name;
        EXPECT_EQ(e.cursor.row, c.row) << c.name;
        EXPECT_EQ(e.cursor.offset, c.row * 80 + c.column * 2) << c.name;
        EXPECT_EQ(e.cursor.step, c.buttons == 0 ? 2 : 0) << c.name;
    }
}

TEST(MouseStart, NeedsADriverAndADisplayOtherThanType0) {
    struct Case {
        const AdapterProfile& profile;
        bool driver;
        std::vector<std::string> calls;
        std::uint8_t flags;
    };
    const Case cases[] = {
        {pc::vga_profile, true,
         {"int33 AX=0000 BX=0000 CX=0000 DX=0000 -> AX=FFFF", "int33 AX=0001 BX=0000 CX=0000 DX=0000",
          "int33 AX=0008 BX=0000 CX=0000 DX=00E8"},
         0x01},
        {pc::vga_profile, false, {"int33 AX=0000 BX=0000 CX=0000 DX=0000 -> AX=0000"}, 0x00},
        {pc::hercules_profile, true, {"int33 AX=0000 BX=0000 CX=0000 DX=0000 -> AX=FFFF"}, 0x00},
    };
    for (const Case& c : cases) {
        Machine m(c.profile, c.driver);
        display::set_up_display(m.editor, 0);
        m.pc.log().clear();
        m.pc.log().enabled = true;
        display::start_mouse(m.editor);
        EXPECT_EQ(m.pc.log().described(), c.calls) << c.profile.name << (c.driver ? "" : " without a driver");
        EXPECT_EQ(m.editor.flags, c.flags);
        // Inactive: the poll, hide and show call nothing.
        m.pc.log().clear();
        display::hide_mouse(m.editor);
        display::poll_mouse(m.editor);
        display::show_mouse(m.editor);
        EXPECT_EQ(m.pc.log().described().size(), c.flags != 0 ? 3u : 0u);
    }
}

// After every kind of page writer the pointer is visible again and each
// hide has had its show: shows = hides + one show for each mouse start. On
// success and on failure alike, and whether or not the writer hides at all.
TEST(MousePointer, HidesAndShowsStayPairedAfterEveryOperation) {
    const auto mouse_starts = [](const Machine& m) {
        const auto& entries = m.pc.log().entries();
        return std::count_if(entries.begin(), entries.end(), [](const pc::LogEntry& entry) {
            return entry.kind == pc::LogKind::int33 && entry.a == 0x0000;
        });
    };
    const auto paired = [&](const Machine& m, const char* what) {
        EXPECT_TRUE(m.pc.mouse().pointer_visible()) << what;
        EXPECT_EQ(m.pc.mouse().counter(), 0) << what;
        EXPECT_EQ(static_cast<long>(m.pc.mouse().shows() - m.pc.mouse().hides()), mouse_starts(m)) << what;
    };

    // Both start-ups: with a track and with the track list.
    for (const char* track : {"alpha", static_cast<const char*>(nullptr)}) {
        Machine m;
        m.write("alpha.trk", std::string(1802, '\0'));
        m.pc.log().enabled = true;
        const char* arguments[] = {track};
        shell::start_up(m.editor, track != nullptr ? std::span<const char* const>(arguments) : std::span<const char* const>());
        paired(m, track != nullptr ? "start-up with a track" : "start-up with the list");
        EXPECT_GT(m.pc.mouse().hides(), 0u);  // the load and the list write the page
    }

    Machine m;
    m.write("alpha.trk", std::string(1802, '\0'));
    m.write("beta.trk", std::string(1802, '\x01'));
    auto& e = m.editor;
    m.pc.log().enabled = true;
    const char* arguments[] = {"alpha"};
    shell::start_up(e, arguments);

    const auto name_field = [&](std::string_view name) {
        for (std::size_t i = 0; i < name.size(); ++i) {
            display::set_page_byte(e, static_cast<std::uint16_t>(display::name_field_offset + 2 * i),
                                   static_cast<std::uint8_t>(name[i]));
        }
    };
    struct Step {
        const char* what;
        std::uint8_t column;
        std::uint8_t row;
        std::uint16_t key;
        bool hides;                         // writes the page with the pointer hidden
        std::function<void()> before = {};  // what the step finds
        const char* status = nullptr;       // what it reports, where that matters
    };
    // The pick writes nothing; the game's status message and the set-up
    // write without hiding.
    const Step steps[] = {
        {"pick", 31, 9, keys::ctrl_enter, false},
        {"place", 5, 5, keys::enter, true},
        {"type a name", 33, 0, keys::key_for_character('b'), true},
        {"type a scenery", 33, 1, keys::key_for_character('s'), true},
        {"type on a legend row", 33, 4, keys::key_for_character('C'), true},
        {"save", 0, 0, keys::alt('S'), true},
        {"save that fails", 0, 0, keys::alt('S'), true,
         [&] { m.dos.inject(platform::dos::Fault::fail(platform::dos::FaultPoint::open, EROFS)); }, "WRITE ERR!"},
        {"load", 0, 0, keys::alt('L'), true},
        {"load of a missing track", 0, 0, keys::alt('L'), true, [&] { name_field("NONE    "); }, "NOT FOUND!"},
        {"list", 0, 0, keys::alt('D'), true},
        {"load from the list", 0, 0, keys::ctrl_enter, true},
        {"display set-up", 0, 0, keys::function(6), false},
        {"run the game", 0, 0, keys::alt('R'), false},
    };
    for (const Step& s : steps) {
        if (s.before) {
            s.before();
        }
        e.cursor = {static_cast<std::int16_t>(s.row * 80 + s.column * 2), 0, s.column, s.row};
        const unsigned long hides = m.pc.mouse().hides();
        m.pc.push_key(s.key);
        shell::run_pass(e);
        paired(m, s.what);
        EXPECT_EQ(m.pc.mouse().hides() > hides, s.hides) << s.what;
        if (s.status != nullptr) {
            EXPECT_EQ(status_cells(e), s.status) << s.what;
        }
    }
}

}  // namespace
