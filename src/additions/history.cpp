/*
 * Keeps two stacks of steps and moves a step from one to the other as it is undone or redone. The
 * same apply serves both directions, so `present` must be the state the last record, undo or redo
 * left.
 */
#include "additions/history.hpp"

#include <utility>

namespace additions {

void History::record(const EditState& before, const EditState& after) {
    redo_ = {};  // what could have been redone is given back, not only forgotten
    undo_.emplace_back(before, after);
    if (undo_.size() > history_depth) {
        undo_.pop_front();
    }
}

std::optional<EditState> History::undo(const EditState& present) {
    if (undo_.empty()) {
        return std::nullopt;
    }
    EditState back = present;
    undo_.back().apply(back);
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return back;
}

std::optional<EditState> History::redo(const EditState& present) {
    if (redo_.empty()) {
        return std::nullopt;
    }
    EditState forward = present;
    redo_.back().apply(forward);
    // No depth check is needed: undo and redo only move steps, so both lists together never exceed
    // history_depth.
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return forward;
}

std::size_t History::bytes() const {
    std::size_t held = 0;
    for (const Step& step : undo_) {
        held += step.bytes();
    }
    for (const Step& step : redo_) {
        held += step.bytes();
    }
    return held;
}

}  // namespace additions
