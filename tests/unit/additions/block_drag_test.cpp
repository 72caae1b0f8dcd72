// An Alt + left drag as the monitor hands it to the session: the block from
// the cell it began on to the cell it reached, the cursor there with no
// step as a click leaves it; one begun on the panel marks nothing.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "additions/session.hpp"
#include "additions/watched_dos.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/replaced_folder.hpp"
#include "platform/front_end.hpp"
#include "platform/pc/pc.hpp"
#include "support/temp_dir.hpp"

namespace {

// A monitor that hands over one drag, and keeps the block it is shown.
class DragMonitor final : public platform::FrontEnd {
public:
    void pump(bool) override {}
    void suspend() override {}
    void resume() override {}
    bool shows_guide() const override { return false; }
    void show_block(const std::optional<platform::GridArea>& block) override { shown = block; }
    std::optional<platform::BlockDrag> take_block_drag() override {
        std::optional<platform::BlockDrag> taken = drag;
        drag.reset();
        return taken;
    }

    std::optional<platform::BlockDrag> drag;
    std::optional<platform::GridArea> shown;
};

TEST(BlockDrag, MarksFromTheCellItBeganOnToTheCellItReached) {
    struct Case {
        platform::BlockDrag drag;
        std::optional<platform::GridArea> block;
        std::uint8_t cursor_column, cursor_row;
    };
    const Case cases[] = {
        {{3, 2, 5, 4}, platform::GridArea{3, 2, 5, 4}, 5, 4},
        {{9, 9, 1, 0}, platform::GridArea{1, 0, 9, 9}, 1, 0},        // dragged up and to the left
        {{2, 2, 35, 10}, platform::GridArea{2, 2, 29, 10}, 29, 10},  // ended on the panel: held to the grid
        {{33, 5, 3, 3}, std::nullopt, 0, 0},                         // begun on the panel: nothing
    };
    for (const Case& c : cases) {
        test_support::TempDir dir;
        platform::pc::Pc pc;
        platform::dos::HostDos dos{dir.path()};
        platform::dos::ReplacedFolder replaced;
        additions::WatchedDos watched{dos, replaced};
        core::Editor e{platform::Services{pc, watched}};
        DragMonitor monitor;
        additions::Session session{e, pc.mouse(), watched, &monitor};
        session.start_up(std::vector<const char*>{"-n"});
        monitor.drag = c.drag;
        session.run_pass();
        EXPECT_EQ(monitor.shown, c.block) << +c.drag.from_column << "," << +c.drag.from_row;
        EXPECT_EQ(e.cursor.column, c.cursor_column);
        EXPECT_EQ(e.cursor.row, c.cursor_row);
        if (c.block) {
            EXPECT_EQ(e.cursor.step, 0);
        }
    }
}

}  // namespace
