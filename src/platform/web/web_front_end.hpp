#pragma once
// The emulated PC's monitor, keyboard and mouse as a web page: the page's
// key presses become BIOS codes in the key buffer, its pointer the mouse
// driver's state, and the rendered screen is painted on the page's canvas
// whenever the PC's display changed. The editor's loop sleeps in pump()
// until the page hands over input, so an idle page runs no code.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/block_drag_tracker.hpp"
#include "platform/escape_prefix.hpp"
#include "platform/front_end.hpp"
#include "platform/guide_state.hpp"
#include "platform/pc/pc.hpp"
#include "platform/web/key_map.hpp"
#include "platform/window/glyph_source.hpp"
#include "platform/window/shown_frame.hpp"

namespace platform::web {

// Columns of the guide's lines beside the page.
inline constexpr int guide_columns = 44;

class WebFrontEnd final : public FrontEnd {
public:
    WebFrontEnd(pc::Pc& pc, window::GlyphSource glyphs);

    void pump(bool wait) override;
    // No program runs in a page: nothing to hand over.
    void suspend() override {}
    void resume() override {}
    void show_guide(const GuideState& state) override;
    void show_block(const std::optional<GridArea>& block) override;
    std::optional<BlockDrag> take_block_drag() override { return drag_.take(); }

    // From the page's handlers, while the editor sleeps. A key press: true
    // when the PC keyboard has it (the page then keeps it from the browser).
    bool key(std::string_view code, std::string_view key, Modifiers modifiers);
    // The pointer at picture pixel (x, y) with `buttons` (driver bits) held;
    // `alt`: the Alt key is down (a left drag with it marks a block).
    void pointer(int x, int y, std::uint16_t buttons, bool alt);
    // The pointer left the canvas: it is drawn no more until it is back, as
    // the window draws it only while the host's pointer is over it.
    void pointer_left();
    // Everything shown again, as after the page was resized or shown.
    void repaint() { present(true); }
    // An errand of the page's that writes files (the rescue when the page
    // is hidden): run by the next pump, in the editor's own flow, since a
    // file's sync waits for the browser's storage and only the editor's
    // flow may wait. The page wakes the pump after asking.
    void run_soon(std::function<void()> errand) { errands_.push_back(std::move(errand)); }

private:
    struct PageEvent {
        bool is_key = false;
        std::uint16_t code = 0;  // a key
        int x = 0;               // the pointer
        int y = 0;
        std::uint16_t buttons = 0;
        bool alt = false;
        bool left = false;  // the pointer left the canvas
    };
    // Hands the page's events on in order; stops before a button's release
    // when its press came in this same pump. True when anything was handed on.
    bool drain();
    void present(bool force);
    // How long the pump may sleep: briefly while a button is held, until an
    // Esc's second is over, until the next blink; -1 for as long as it takes.
    int sleep_ms() const;
    bool blink_on() const;
    // The Esc that waited in vain for its letter, once its second is over.
    void type_waiting_escape();
    void run_errands();
    void move_pointer(const PageEvent& event);
    // An Alt + left drag's part of a pointer event; true when the event was
    // the drag's, and so never reaches the mouse driver.
    bool drag_event(const PageEvent& event);

    pc::Pc& pc_;
    window::GlyphSource glyphs_;
    std::deque<PageEvent> backlog_;
    std::deque<std::function<void()>> errands_;
    EscapePrefix escape_;
    std::uint16_t buttons_ = 0;
    std::uint16_t pressed_this_pump_ = 0;
    std::vector<std::uint8_t> rgba_;
    window::ShownFrame shown_;  // what the last present showed
    bool pointer_inside_ = false;
    std::optional<GuideState> guide_;
    std::optional<GridArea> block_;
    bool block_changed_ = false;
    BlockDragTracker drag_;
};

}  // namespace platform::web
