// The history's own rules: a thousand steps kept and the oldest dropped past
// them, undo and redo handing states back and forth, a new step after an
// undo dropping what could have been redone, and a step holding what it
// changed rather than a whole state.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "additions/history.hpp"
#include "additions/step.hpp"

namespace {

using additions::EditState;
using additions::History;
using additions::history_depth;
using additions::Step;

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
        history.record(state(n), state(n + 1));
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

    history.record(state(1), state(99));  // state 1 changed into something new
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

// Changes where the runs of a step begin, end and join: both ends of the
// state, neighbours, short and long unchanged gaps, and every byte at once.
TEST(Step, TakesBackAndDoesAgainExactlyWhatChanged) {
    const std::vector<std::vector<std::size_t>> cases = {
        {0}, {sizeof(EditState) - 1}, {0, sizeof(EditState) - 1}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10},
        {100, 102, 104, 200, 203, 207}, {900}, {1801, 1802, 1809}};
    for (const auto& changed : cases) {
        const EditState before = state(7);
        EditState after = before;
        for (const std::size_t i : changed) {
            auto* byte = reinterpret_cast<std::uint8_t*>(&after) + i;
            *byte = static_cast<std::uint8_t>(*byte ^ (0x11 + i));
        }
        const Step step(before, after);
        EditState s = after;
        step.apply(s);
        EXPECT_EQ(s, before) << "first change at " << changed.front();
        step.apply(s);
        EXPECT_EQ(s, after) << "first change at " << changed.front();
    }
    EditState everything;
    everything.track.fill(0xFF);
    everything.name.fill(0xFF);
    const Step all(state(0), everything);
    EditState s = state(0);
    all.apply(s);
    EXPECT_EQ(s, everything);
}

TEST(Step, HoldsTheBytesItChangedAndNoMore) {
    const EditState before = state(0);
    EditState one_cell = before;
    one_cell.track[870] = 0x2C;
    EXPECT_LE(Step(before, one_cell).bytes(), 4u);
    EXPECT_EQ(Step(before, before).bytes(), 0u);

    // A load that replaced every byte keeps the track it replaced once.
    EditState loaded;
    loaded.track.fill(0xA5);
    loaded.name.fill('Q');
    EXPECT_LE(Step(before, loaded).bytes(), sizeof(EditState) + 4);
}

TEST(History, GivesBackTheMemoryOfStepsItDrops) {
    EditState loaded;
    loaded.track.fill(0xA5);
    History history;
    history.record(state(0), loaded);
    history.record(loaded, state(1));
    const std::size_t two_loads = history.bytes();
    EXPECT_GE(two_loads, 2 * loaded.track.size());

    // Undone, the steps wait for a redo; a new step gives them back.
    const auto back = history.undo(state(1));
    history.undo(*back);
    EXPECT_EQ(history.bytes(), two_loads);
    EditState one_cell = state(0);
    one_cell.track[3] = 1;
    history.record(state(0), one_cell);
    EXPECT_LE(history.bytes(), 4u);

    // And a thousand one-cell steps keep a few KB, not a thousand tracks.
    for (unsigned n = 0; n < history_depth + 5; ++n) {
        EditState after = state(n);
        after.track[500] = static_cast<std::uint8_t>(n + 1);
        history.record(state(n), after);
    }
    EXPECT_LE(history.bytes(), 16 * history_depth);
}

}  // namespace
