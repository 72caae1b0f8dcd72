// What the session tells the guide after a pass: the cells under the cursor
// and picked, the track's file and whether it is saved, and why a command
// failed, kept from the call that failed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <string>
#include <vector>

#include "additions/cell_facts.hpp"
#include "additions/guide_facts_fixture.hpp"
#include "additions/session.hpp"
#include "additions/watched_dos.hpp"
#include "core/editor.hpp"
#include "support/temp_dir.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/dos/replaced_folder.hpp"
#include "platform/front_end.hpp"
#include "platform/pc/pc.hpp"
#include "platform/pc_keys.hpp"
#include "track/track_image.hpp"

namespace {

namespace keys = platform::keys;
using Kind = platform::GuideCell::Kind;
using platform::dos::Fault;
using platform::dos::FaultPoint;
using additions_test::GuideFacts;
using additions_test::alt_l;
using additions_test::alt_r;
using additions_test::alt_s;
using additions_test::sample_track;

TEST(CellFacts, TellEveryPartOfThePage) {
    struct Case {
        std::uint8_t column, row;
        Kind kind;
        std::uint8_t element, terrain;
    };
    platform::pc::Pc pc;
    platform::dos::HostDos dos{"/nonexistent-trkedit-directory"};
    core::Editor e{platform::Services{pc, dos}};
    track::set_element(e.track, 29, 29, 7);
    track::set_terrain(e.track, 29, 29, 3);
    for (const Case& c : {Case{29, 29, Kind::grid, 7, 3}, Case{0, 0, Kind::grid, 0, 0},
                          Case{30, 0, Kind::name_field, 0, 0}, Case{39, 1, Kind::scenery_field, 0, 0},
                          Case{30, 2, Kind::legend, 0, 0}, Case{39, 6, Kind::legend, 0, 0},
                          Case{33, 7, Kind::terrain_palette, 0, 1}, Case{39, 8, Kind::terrain_palette, 0, 9},
                          Case{31, 9, Kind::element_palette, 6, 0}, Case{39, 27, Kind::element_palette, 61, 0},
                          Case{38, 29, Kind::status_cells, 179, 0}}) {
        const platform::GuideCell cell = additions::cell_facts(e, c.column, c.row);
        EXPECT_EQ(cell.kind, c.kind) << +c.column << "," << +c.row;
        EXPECT_EQ(cell.element, c.element) << +c.column << "," << +c.row;
        EXPECT_EQ(cell.terrain, c.terrain) << +c.column << "," << +c.row;
        EXPECT_EQ(cell.column, c.column);
        EXPECT_EQ(cell.row, c.row);
    }
}

TEST_F(GuideFacts, FollowTheCursorAndThePickedCell) {
    start();
    EXPECT_EQ(guide().cursor, (platform::GuideCell{Kind::grid, 0, 0, 0, 6}));
    // Three down and two right from (0, 0): onto the element, stepping right.
    press({'3', keys::down, '2', keys::right});
    EXPECT_EQ(guide().cursor, (platform::GuideCell{Kind::grid, 2, 3, 24, 6}));
    press({'\n'});  // pick it; the cursor steps on
    EXPECT_EQ(guide().picked, (platform::GuideCell{Kind::grid, 2, 3, 24, 6}));
    EXPECT_EQ(guide().cursor.column, 3);
}

TEST_F(GuideFacts, TellWhetherTheTrackIsSavedInItsFile) {
    test_support::write_file(dir / "my long track.trk", sample_track());
    start({"MYLONG~1"});
    EXPECT_EQ(guide().file, "my long track.trk");
    EXPECT_TRUE(guide().file_exists);
    EXPECT_FALSE(guide().unsaved);

    press({'\n', '\r'});  // pick (0, 0) and place it onto (1, 0): no change
    EXPECT_FALSE(guide().unsaved);
    press({'3', keys::down, '\n', '\r'});  // down onto the element, pick it, place it below
    EXPECT_TRUE(guide().unsaved);
    press({alt_s});
    EXPECT_FALSE(guide().unsaved);

    // Typed over, the name is a file that is not there yet: the next save
    // makes it, and the track stays as saved in its own file.
    EXPECT_EQ(guide().target, "my long track.trk");
    EXPECT_EQ(guide().target_kind, platform::SaveTarget::this_tracks_file);
    e.cursor = {.offset = 64, .step = 2, .column = 32, .row = 0};
    press({'n', 'e', 'w', ' ', ' ', ' ', ' ', ' '});
    EXPECT_EQ(guide().target, "NEW.TRK");
    EXPECT_EQ(guide().target_kind, platform::SaveTarget::new_file);
    EXPECT_EQ(guide().file, "my long track.trk");
    EXPECT_TRUE(guide().file_exists);
    EXPECT_FALSE(guide().unsaved);
}

TEST_F(GuideFacts, SayWhyFromTheCallThatFailed) {
    test_support::write_file(dir / "short.trk", std::string(100, '\0'));
    // The font file is missing too: the set-up's failed open comes first
    // and must not be taken for the load's reason.
    start({"short"});
    EXPECT_EQ(guide().failure, "the file has 100 bytes; a track has 1802");

    press({keys::right});  // the message stands, and so does its reason
    EXPECT_EQ(guide().failure, "the file has 100 bytes; a track has 1802");

    dos.inject(Fault::fail(FaultPoint::write, ENOSPC));
    press({alt_s});
    EXPECT_EQ(guide().failure, "disk full");

    // Asked for only passes after the failure, the reason is still its own.
    dos.inject(Fault::fail(FaultPoint::write, EIO));
    press({alt_s, keys::right, keys::left});
    EXPECT_EQ(guide().failure, "input/output error on the disk");

    press({'\n', '\r'});  // a placement's message: no failure stands there now
    EXPECT_EQ(guide().failure, "");

    test_support::write_file(dir / "short.trk", sample_track());
    press({alt_l});
    EXPECT_EQ(guide().failure, "");
}

TEST_F(GuideFacts, KeepTheGamesReasonOverTheSetUpAfterIt) {
    ::setenv("PATH", "/nonexistent-trkedit-test", 1);
    start();
    // The display set-up after the game opens the font file, which fails
    // in a way of its own.
    dos.inject(Fault::fail(FaultPoint::open, EIO));
    press({alt_r});
    EXPECT_EQ(dos.failure_reason(), "input/output error on the disk");
    EXPECT_NE(guide().failure.find("zv.com"), std::string::npos) << guide().failure;
}

}  // namespace

namespace {

// A monitor that types one key at each pump and keeps every guide it is
// handed.
class TypingMonitor final : public platform::FrontEnd {
public:
    TypingMonitor(platform::pc::Pc& pc, std::vector<std::uint16_t> keys) : pc_(pc), keys_(std::move(keys)) {}
    void pump(bool) override {
        if (next_ < keys_.size()) {
            pc_.push_key(keys_[next_++]);
        } else {
            pc_.switch_off();
        }
    }
    void suspend() override {}
    void resume() override {}
    void show_guide(const platform::GuideState& state) override { counts.push_back(state.pending_count); }
    std::vector<int> counts;

private:
    platform::pc::Pc& pc_;
    std::vector<std::uint16_t> keys_;
    std::size_t next_ = 0;
};

// The count shows while the reader waits for its key, and goes with it.
TEST(GuideFactsWhileWaiting, APendingCountIsHandedOnBeforeItsKey) {
    test_support::TempDir dir;
    platform::pc::Pc pc{platform::pc::vga_profile};
    platform::dos::HostDos dos{dir.path()};
    platform::dos::ReplacedFolder replaced{dir.path() / "state"};
    additions::WatchedDos watched{dos, replaced};
    core::Editor e{platform::Services{pc, watched}};
    TypingMonitor monitor(pc, {'1', '2', keys::right});
    additions::Session session{e, pc.mouse(), watched, &monitor};
    session.watch_waits(pc);
    pc.attach(&monitor);
    session.run({});
    // After the start-up's: 1, then 12 while the reader waits; none once
    // Right came, through its twelve passes.
    ASSERT_GE(monitor.counts.size(), 4u);
    EXPECT_EQ(monitor.counts[1], 1);
    EXPECT_EQ(monitor.counts[2], 12);
    EXPECT_EQ(std::count(monitor.counts.begin() + 3, monitor.counts.end(), 0),
              static_cast<std::ptrdiff_t>(monitor.counts.size() - 3));
    EXPECT_EQ(e.cursor.column, 12);
}

}  // namespace
