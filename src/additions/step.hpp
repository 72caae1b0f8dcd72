#pragma once
// One step of the history as the bytes it changed, not as a whole state.
// Each changed byte is kept once, as the exclusive-or of what it was and
// what it became, so the same step both takes the change back and does it
// again: a one-cell placement holds a few bytes, a load the track it
// replaced once, and nothing at all is kept of what the step left alone.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "additions/edit_state.hpp"

namespace additions {

class Step {
public:
    // The change that turns `before` into `after`.
    Step(const EditState& before, const EditState& after);

    // `state` is one end of the step; it becomes the other end.
    void apply(EditState& state) const;

    // The memory the step holds.
    std::size_t bytes() const { return runs_.capacity(); }

private:
    // Runs one after another: the count of unchanged bytes skipped, the count
    // of changed bytes, then those bytes' exclusive-ors; counts as base-128
    // numbers, low seven bits first.
    std::vector<std::uint8_t> runs_;
};

}  // namespace additions
