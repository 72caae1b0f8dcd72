// A block command that did nothing says so in the guide, and why, until the
// next command: the editor's own status cells say nothing then.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "additions/blocks.hpp"
#include "additions/guide_facts_fixture.hpp"
#include "core/editor.hpp"
#include "platform/dos/host_dos.hpp"
#include "platform/guide_state.hpp"
#include "platform/host_file_view.hpp"
#include "platform/pc/pc.hpp"
#include "support/guide_text.hpp"

namespace {

namespace keys = platform::keys;
using platform::NotDone;

// One refused command: the keys that lead to it, the reason the session must give and the words
// the guide must show. The keys come in two lists because the test moves the cursor itself between
// them.
struct Refused {
    // Also the name of the test case, so it must be unique and made of letters, digits and
    // underscores only.
    const char* what;
    std::vector<std::uint16_t> on_grid;   // typed first, the cursor on the grid
    std::vector<std::uint16_t> on_panel;  // then, if any, typed with the cursor on the name field
    NotDone not_done;
    const char* says;  // the guide's line begins so
};

class NothingDone : public additions_test::GuideFacts, public testing::WithParamInterface<Refused> {
protected:
    // All at once, as press() types them: a count reaches the reader with its key.
    void type(const std::vector<std::uint16_t>& codes) {
        for (const std::uint16_t code : codes) {
            pc.push_key(code);
        }
        // Types nothing more; it lets the session take the keys queued above.
        press({});
    }
};

TEST_P(NothingDone, IsToldUntilTheNextCommand) {
    start();
    type(GetParam().on_grid);
    if (!GetParam().on_panel.empty()) {
        // Nothing may be refused on the grid, or the reason checked below could be left over from
        // there and not come from the panel's keys.
        EXPECT_EQ(guide().not_done, NotDone::none) << "all done so far";
        // Offset and column must agree: column 32 of row 0, at two bytes a cell, is offset 64.
        e.cursor = {.offset = 64, .step = 2, .column = 32, .row = 0};
        type(GetParam().on_panel);
    }
    EXPECT_EQ(guide().not_done, GetParam().not_done);
    // Made 200 wide so that the sentence is not broken across lines; the newline searched for
    // before it ties the words to the start of a line.
    const std::string text = test_support::guide_text(guide(), 200);
    EXPECT_NE(text.find(std::string("\n") + GetParam().says), std::string::npos) << text;

    pc.mouse().move_to(8, 4);  // a pass the pointer made is no command
    // Run directly and without a key, so the pointer's move is all this pass has to handle.
    session.run_pass();
    EXPECT_EQ(guide().not_done, GetParam().not_done);
    // Right is a command that does its work, so the earlier reason must go.
    press({keys::right});
    EXPECT_EQ(guide().not_done, NotDone::none);
}

constexpr std::uint16_t alt_b = keys::alt('B');
constexpr std::uint16_t alt_c = keys::alt('C');
constexpr std::uint16_t alt_v = keys::alt('V');

// The paste on the panel copies a block first, so that an empty clipboard cannot be the reason for
// its refusal. Cases with no grid keys go straight to the panel.
INSTANTIATE_TEST_SUITE_P(
    Commands, NothingDone,
    testing::Values(
        Refused{"paste_with_nothing_copied", {alt_v}, {}, NotDone::clipboard_empty,
                "Alt-V did nothing: the clipboard is empty"},
        Refused{"paste_a_count_of_times_with_nothing_copied", {'3', alt_v}, {}, NotDone::clipboard_empty,
                "Alt-V did nothing: the clipboard is empty"},
        Refused{"copy_with_no_block", {alt_c}, {}, NotDone::no_block_to_copy, "Alt-C did nothing: there is no block"},
        Refused{"cut_with_no_block", {keys::alt('K')}, {}, NotDone::no_block_to_cut,
                "Alt-K did nothing: there is no block"},
        Refused{"mark_on_the_panel", {}, {alt_b}, NotDone::mark_off_grid, "Alt-B did nothing: the cursor is not on"},
        Refused{"paste_on_the_panel", {alt_b, alt_c, alt_b}, {alt_v}, NotDone::paste_off_grid,
                "Alt-V did nothing: the cursor is not on"},
        Refused{"fill_on_the_panel", {}, {keys::alt('F')}, NotDone::fill_off_grid,
                "Alt-F did nothing: there is no block, and"}),
    [](const testing::TestParamInfo<Refused>& param_info) { return std::string(param_info.param.what); });

// A directory in which every NEWn names a file, as the view tells it.
class EveryNameTaken final : public platform::HostFileView {
public:
    // Answers the same for whatever name is asked, so a search for a free one finds none.
    std::optional<std::string> host_name(std::span<const std::uint8_t>) const override { return "taken"; }
    std::optional<std::vector<std::uint8_t>> host_contents(std::span<const std::uint8_t>, std::size_t) const override {
        return std::nullopt;
    }
    std::optional<platform::SaveRefusal> save_refusal(std::span<const std::uint8_t>) const override {
        return std::nullopt;
    }
    int last_error() const override { return 0; }
    std::string_view failure_reason() const override { return ""; }
    std::string_view last_run_failure() const override { return ""; }
};

TEST(NewTrack, WithEveryNewNameTakenChangesNothingAndSaysWhy) {
    platform::pc::Pc pc;
    platform::dos::HostDos dos{"/nonexistent-trkedit-directory"};
    core::Editor e{platform::Services{pc, dos}};
    // Puts something on the track, so that a track cleared in spite of the refusal would differ
    // from the copy taken next.
    track::set_element(e.track, 3, 4, 24);
    const track::TrackImage before = e.track;
    const auto panel = e.panel;
    additions::Blocks blocks;
    // The view is passed in here, so the names count as taken though no such files exist on the
    // disk.
    EXPECT_EQ(blocks.act(e, additions::new_track_key, {3, 4}, EveryNameTaken{}), NotDone::new_names_taken);
    EXPECT_TRUE(e.track.bytes == before.bytes);
    EXPECT_TRUE(e.panel == panel) << "the name field keeps its name";

    // No session runs in this test to hand the reason on, so the state is filled in by hand and
    // only the wording is checked. NEW99999 fills the eight characters of a DOS name, which is why
    // the numbers end there.
    platform::GuideState state;
    state.not_done = NotDone::new_names_taken;
    const std::string text = test_support::guide_text(state, 200);
    EXPECT_NE(text.find("\nAlt-N did nothing: NEW1 to NEW99999 all name files already\n"), std::string::npos) << text;
}

}  // namespace
