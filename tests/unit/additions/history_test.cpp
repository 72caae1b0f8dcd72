// The history's own rules: a thousand steps kept and the oldest dropped past
// them, undo and redo handing states back and forth, and a new step after an
// undo dropping what could have been redone.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "additions/history.hpp"

namespace {

using additions::EditState;
using additions::History;
using additions::history_depth;

// A state told apart by a number spread over two track bytes and the name.
EditState state(unsigned n) {
    EditState s;
    s.track[0] = static_cast<std::uint8_t>(n);
    s.track[1801] = static_cast<std::uint8_t>(n >> 8);
    s.name[7] = static_cast<std::uint8_t>(n % 7);
    return s;
}

// Steps 0 -> 1 -> ... -> count; the state now is `count`.
History with_steps(unsigned count) {
    History history;
    for (unsigned n = 0; n < count; ++n) {
        history.record(state(n));
    }
    return history;
}

TEST(History, KeepsAThousandStepsAndDropsTheOldestPastThem) {
    for (const unsigned steps : {static_cast<unsigned>(history_depth), static_cast<unsigned>(history_depth) + 5}) {
        History history = with_steps(steps);
        ASSERT_EQ(history.undo_steps(), history_depth);
        EditState present = state(steps);
        for (unsigned back = 1; back <= history_depth; ++back) {
            const auto before = history.undo(present);
            ASSERT_TRUE(before) << steps << " steps, undo " << back;
            ASSERT_EQ(*before, state(steps - back)) << steps << " steps, undo " << back;
            present = *before;
        }
        // The first step kept is as far back as it goes.
        EXPECT_FALSE(history.undo(present)) << steps << " steps";
        EXPECT_EQ(present, state(steps - static_cast<unsigned>(history_depth)));
        EXPECT_EQ(history.redo_steps(), history_depth);
    }
}

TEST(History, RedoGivesBackWhatUndoTookInTurn) {
    History history = with_steps(3);
    auto back = history.undo(state(3));
    back = history.undo(*back);
    ASSERT_EQ(*back, state(1));

    auto forward = history.redo(*back);
    ASSERT_TRUE(forward);
    EXPECT_EQ(*forward, state(2));
    forward = history.redo(*forward);
    EXPECT_EQ(*forward, state(3));
    EXPECT_FALSE(history.redo(*forward));
    EXPECT_EQ(history.undo_steps(), 3u);
    // And the undo after the redos starts from the last state again.
    EXPECT_EQ(*history.undo(*forward), state(2));
}

TEST(History, ANewStepAfterAnUndoDropsTheRedo) {
    History history = with_steps(3);
    const auto back = history.undo(state(3));
    history.undo(*back);
    ASSERT_EQ(history.redo_steps(), 2u);

    history.record(state(1));  // state 1 changed into something new
    EXPECT_EQ(history.redo_steps(), 0u);
    EXPECT_FALSE(history.redo(state(99)));
    EXPECT_EQ(history.undo_steps(), 2u);
    EXPECT_EQ(*history.undo(state(99)), state(1));
}

TEST(History, NothingToUndoOrRedoInAFreshHistory) {
    History history;
    EXPECT_FALSE(history.undo(state(1)));
    EXPECT_FALSE(history.redo(state(1)));
    EXPECT_EQ(history.undo_steps() + history.redo_steps(), 0u);
}

}  // namespace
