#pragma once
// Undo and redo over the changes the steps made: every step keeps the bytes
// of the edit state it changed, so undoing any step, a load included, gives
// back exactly what was, and a step costs what it changed.

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "additions/edit_state.hpp"
#include "additions/step.hpp"

namespace additions {

// Steps kept; past it the oldest goes. A thousand loads, the most a full
// history can hold, keep about 1.8 MB; a thousand placements a few KB.
inline constexpr std::size_t history_depth = 1000;

class History {
public:
    // A step has changed the state `before` into `after`: it can be undone,
    // and the steps undone before it can no longer be redone.
    void record(const EditState& before, const EditState& after);
    // The state before the last step, from `present`, the state after it.
    // Nothing when there is no step to undo.
    std::optional<EditState> undo(const EditState& present);
    // The state after the last step undone, from `present`, the state before it.
    std::optional<EditState> redo(const EditState& present);

    std::size_t undo_steps() const { return undo_.size(); }
    std::size_t redo_steps() const { return redo_.size(); }
    // The memory the steps hold, the containers' own bookkeeping aside.
    std::size_t bytes() const;

private:
    std::deque<Step> undo_;   // oldest first
    std::vector<Step> redo_;  // the next to redo last
};

}  // namespace additions
