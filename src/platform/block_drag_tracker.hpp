#pragma once
// An Alt + left drag over the page marks a block: the one rule the terminal,
// the window and the web page follow, whatever their input looks like. A
// drag begins with a press of the left button alone, Alt held, while the
// mouse driver knows no button down; it follows the pointer; a release of
// any button ends it, and so does the next press (its release never came).
// Every event of a drag is the drag's alone: the driver hears nothing of it,
// so the editor places nothing along it.
//
// The cell under the pointer is asked for only by a drag's events, so a
// front-end that moves the driver's pointer along the drag moves it there,
// and one whose other events must wait a pump moves nothing early.

#include <cstdint>
#include <optional>

#include "platform/front_end.hpp"
#include "platform/presentation/mouse_units.hpp"

namespace platform {

// A cell of the page, as a front-end finds it under the pointer.
struct PageCell {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
};

class BlockDragTracker {
public:
    // A press of `button` (the driver's bits) while the driver holds `held`:
    // true when it begins a drag. `cell_now()` gives the cell under the
    // pointer.
    template <typename CellNow>
    bool press(std::uint16_t button, std::uint16_t held, bool alt, CellNow cell_now) {
        dragging_ = button == presentation::left_button && held == 0 && alt;
        if (dragging_) {
            from_ = cell_now();
            follow(from_);
        }
        return dragging_;
    }
    // A motion: true while a drag lasts.
    template <typename CellNow>
    bool motion(CellNow cell_now) {
        if (!dragging_) {
            return false;
        }
        follow(cell_now());
        return true;
    }
    // A release: true while a drag lasts, which it ends.
    template <typename CellNow>
    bool release(CellNow cell_now) {
        if (!dragging_) {
            return false;
        }
        dragging_ = false;
        follow(cell_now());
        return true;
    }

    bool dragging() const { return dragging_; }
    // The drag as it stands, when it began or moved since the last call.
    std::optional<BlockDrag> take() {
        std::optional<BlockDrag> taken = drag_;
        drag_.reset();
        return taken;
    }

private:
    void follow(PageCell to) { drag_ = BlockDrag{from_.column, from_.row, to.column, to.row}; }

    bool dragging_ = false;
    PageCell from_;
    std::optional<BlockDrag> drag_;  // as it stands, until taken
};

}  // namespace platform
