#include "additions/history.hpp"

namespace additions {

void History::record(const EditState& before) {
    redo_.clear();
    undo_.push_back(before);
    if (undo_.size() > history_depth) {
        undo_.pop_front();
    }
}

std::optional<EditState> History::undo(const EditState& present) {
    if (undo_.empty()) {
        return std::nullopt;
    }
    EditState back = undo_.back();
    undo_.pop_back();
    redo_.push_back(present);
    return back;
}

std::optional<EditState> History::redo(const EditState& present) {
    if (redo_.empty()) {
        return std::nullopt;
    }
    EditState forward = redo_.back();
    redo_.pop_back();
    undo_.push_back(present);
    return forward;
}

}  // namespace additions
