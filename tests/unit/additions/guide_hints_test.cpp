// The guide's explanations of what surprises a newcomer, each where it
// happens: the state that calls for it, and the words it gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/guide_hints.hpp"
#include "support/guide_text.hpp"

namespace {

using platform::GuideCell;
using platform::GuideState;

// Each row's function changes one fresh state, and the whole list of hints is compared, so an
// extra hint, a missing one or a different order fails as surely as a wrong word.
TEST(GuideHints, ExplainEachSurpriseWhereItHappens) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the rows' lambdas capture nothing; a lambda
        // with a capture would not convert to it.
        void (*make)(GuideState&);
        std::vector<std::string> hints;
    };
    // The last row fixes the order when two hints apply: the count comes before the scenery field.
    const Case cases[] = {
        {"nothing surprising", [](GuideState&) {}, {}},
        {"a count waiting for its key", [](GuideState& s) { s.pending_count = 3; },
         {"count 3: the next key runs 3 times; type 0 first to type a digit"}},
        {"the cursor on the scenery field", [](GuideState& s) { s.cursor.kind = GuideCell::Kind::scenery_field; },
         {"Scenery: type A DESERT, B TROPICAL, C ALPINE, D CITY, E COUNTRY (capitals)"}},
        {"no step after a click", [](GuideState& s) { s.no_step = true; }, {"Step: none; press Right before typing"}},
        {"no step, but the list is shown", [](GuideState& s) { s.no_step = s.track_list = true; }, {}},
        {"the game's exit code", [](GuideState& s) { s.game_exit_code = 3; },
         {"ERROR 3: the game ended with exit code 3; the track is as it was"}},
        {"a count and the scenery field at once",
         [](GuideState& s) { s.pending_count = 12; s.cursor.kind = GuideCell::Kind::scenery_field; },
         {"count 12: the next key runs 12 times; type 0 first to type a digit",
          "Scenery: type A DESERT, B TROPICAL, C ALPINE, D CITY, E COUNTRY (capitals)"}},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so a flag set by one row cannot call up a hint in the next.
        GuideState state;
        c.make(state);
        EXPECT_EQ(platform::guide_hints(state), c.hints) << c.what;
    }
}

// On the list the cursor is on a name, and the guide says which.
TEST(GuideHints, TheListedNameUnderTheCursorIsNamed) {
    GuideState state;
    state.track_list = true;
    state.target = "alpine.trk";
    // The expected line has 33 characters, so at width 40 it stands unbroken and can be searched
    // for whole.
    const std::string text = test_support::guide_text(state, 40);
    EXPECT_NE(text.find("Cursor: on alpine.trk in the list\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Cursor: grid"), std::string::npos) << text;
}

}  // namespace
