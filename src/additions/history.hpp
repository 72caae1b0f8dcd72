#pragma once
// Undo and redo over whole edit states: every step keeps the state before
// it, so undoing any step, a load included, gives back exactly what was.

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "additions/edit_state.hpp"

namespace additions {

// Steps kept; past it the oldest goes. About 1.8 MB when full.
inline constexpr std::size_t history_depth = 1000;

class History {
public:
    // A step has changed the state `before` into something else: it can be
    // undone, and the steps undone before it can no longer be redone.
    void record(const EditState& before);
    // The state before the last step; `present` is kept for the redo.
    // Nothing when there is no step to undo.
    std::optional<EditState> undo(const EditState& present);
    // The state after the last step undone; `present` is kept for the undo.
    std::optional<EditState> redo(const EditState& present);

    std::size_t undo_steps() const { return undo_.size(); }
    std::size_t redo_steps() const { return redo_.size(); }

private:
    std::deque<EditState> undo_;   // oldest first
    std::vector<EditState> redo_;  // the next to redo last
};

}  // namespace additions
