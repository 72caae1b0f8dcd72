/*
 * Queues the page's keys and pointer events in one backlog and hands them to the emulated PC when
 * the editor calls pump(). A pump runs the errands, drains the backlog and paints the canvas if
 * the picture changed; only with nothing handled and nothing left to read does it sleep, and on
 * waking it goes through the same steps once more. buttons_ holds what the mouse driver was last
 * told, and drain(), drag_event() and sleep_ms() all judge by it.
 */
#include "platform/web/web_front_end.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/presentation/mouse_units.hpp"
#include "platform/web/guide_json.hpp"
#include "platform/web/page_bridge.hpp"
#include "platform/window/layout.hpp"
#include "platform/window/renderer.hpp"
#include "platform/window/shown_frame.hpp"

namespace platform::web {

namespace {

// The adapter blinks every 16 frames of 60 Hz, as in the window.
constexpr double blink_half_period_ms = 267;

// The page's clock, milliseconds since it loaded, as the Esc rule's time.
EscapePrefix::Clock::time_point escape_time(double ms) {
    return EscapePrefix::Clock::time_point{
        std::chrono::duration_cast<EscapePrefix::Clock::duration>(std::chrono::duration<double, std::milli>{ms})};
}

}  // namespace

WebFrontEnd::WebFrontEnd(pc::Pc& pc, window::GlyphSource glyphs) : pc_(pc), glyphs_(glyphs) {}

bool WebFrontEnd::key(std::string_view code, std::string_view key, Modifiers modifiers) {
    const std::optional<std::uint16_t> bios = key_press_code(code, key, modifiers);
    if (!bios) {
        return false;
    }
    // The letter of the key pressed, as the page's Alt keys take it.
    const bool plain = !modifiers.alt && !modifiers.ctrl && !modifiers.meta;
    std::vector<std::uint16_t> handed;
    escape_.feed(*bios, plain ? letter_or_digit(code) : '\0', escape_time(now_ms()), handed);
    for (const std::uint16_t c : handed) {
        // Keys join the same queue as the pointer's events, so the PC gets both in the order they
        // came.
        backlog_.push_back({true, c, 0, 0, 0});
    }
    return true;
}

void WebFrontEnd::type_waiting_escape() {
    std::vector<std::uint16_t> late;
    escape_.timeout(escape_time(now_ms()), late);
    for (const std::uint16_t c : late) {
        backlog_.push_back({true, c, 0, 0, 0});
    }
}

void WebFrontEnd::pointer(int x, int y, std::uint16_t buttons, bool alt) {
    backlog_.push_back({false, 0, x, y, buttons, alt});
}

// drain() takes only pointer_inside_ from this event, so a button held while the pointer leaves
// stays held for the driver.
void WebFrontEnd::pointer_left() { backlog_.push_back({false, 0, 0, 0, buttons_, false, true}); }

void WebFrontEnd::show_block(const std::optional<GridArea>& block) {
    if (block_ != block) {
        block_ = block;
        block_changed_ = true;  // the page is presented again with it
    }
}

void WebFrontEnd::show_guide(const GuideState& state) {
    // guide_ is empty before the first call and so differs from any state: the first guide is sent
    // whatever it holds.
    if (guide_ != state) {
        guide_ = state;
        web::show_guide(guide_json(state, guide_columns).c_str());
    }
}

bool WebFrontEnd::blink_on() const {
    // At 300 ms, 300 / 267 gives 1, which is odd: off. From 534 ms it is on again.
    return static_cast<long long>(now_ms() / blink_half_period_ms) % 2 == 0;
}

int WebFrontEnd::sleep_ms() const {
    int ms = -1;
    const auto shorter = [&ms](double wanted) {
        // Rounded up, so the sleep does not end just before its moment: 0.4 ms left becomes 1,
        // where 0 would wake the pump with nothing yet due.
        const int whole = static_cast<int>(std::ceil(wanted));
        ms = ms < 0 ? whole : std::min(ms, whole);
    };
    if (buttons_ != 0) {
        shorter(held_button_wait_ms);
    }
    if (const auto deadline = escape_.deadline()) {
        shorter(std::max(0.0, std::chrono::duration<double, std::milli>(*deadline - escape_time(now_ms())).count()));
    }
    if (shown_.blinks()) {
        // What is left of the current half period: at 300 ms, 267 - 33 = 234, which wakes the pump
        // at 534 as the phase turns.
        shorter(blink_half_period_ms - std::fmod(now_ms(), blink_half_period_ms));
    }
    return ms;
}

void WebFrontEnd::run_errands() {
    while (!errands_.empty()) {
        // Moved out and popped before it is called, so an errand may queue another through
        // run_soon(); this loop then runs that one too.
        const std::function<void()> errand = std::move(errands_.front());
        errands_.pop_front();
        errand();
    }
}

void WebFrontEnd::pump(bool wait) {
    run_errands();
    pressed_this_pump_ = 0;
    type_waiting_escape();
    const bool handled = drain();
    present(false);
    // A backlog that is not empty here means drain() stopped before a release. The editor must get
    // its turn to see the button down, so the pump returns rather than sleeps.
    if (handled || !backlog_.empty() || !wait || pc_.key_waiting() || pc_.switched_off()) {
        return;
    }
    files_settled();
    wait_for_input(sleep_ms());
    // Input, an errand or a deadline may have ended the sleep, so each is looked at again before
    // the editor goes on.
    run_errands();
    type_waiting_escape();
    drain();
    present(false);
}

bool WebFrontEnd::drain() {
    bool handled = false;
    while (!backlog_.empty()) {
        const PageEvent event = backlog_.front();
        if (!event.is_key && !event.left && !drag_event(event)) {
            // A quick left click queues buttons 1, then 0. The press sets pressed_this_pump_ to 1;
            // for the release, 1 & ~0 is 1 as well, so the loop stops and the event stays at the
            // front for the next pump.
            const auto released = static_cast<std::uint16_t>(buttons_ & ~event.buttons);
            if ((released & pressed_this_pump_) != 0) {
                break;  // the press gets a pump of its own, so a poll sees it
            }
            // The pointer moves before the buttons change, so a press counts at the place where it
            // was made.
            move_pointer(event);
            const auto pressed = static_cast<std::uint16_t>(event.buttons & ~buttons_);
            pressed_this_pump_ = static_cast<std::uint16_t>(pressed_this_pump_ | pressed);
            buttons_ = event.buttons;
            pc_.mouse().set_buttons(buttons_);
        }
        if (event.is_key) {
            pc_.push_key(event.code);
        } else {
            pointer_inside_ = !event.left;
        }
        backlog_.pop_front();
        handled = true;
    }
    return handled;
}

void WebFrontEnd::move_pointer(const PageEvent& event) {
    const pc::AdapterView view = pc_.view();
    const int width = window::image_width(view);
    const int height = view.vertical_lines;
    // A point that driver_point() cannot place leaves the driver's pointer where it was.
    if (const auto point = window::driver_point({0, 0, width, height}, width, height, view, event.x, event.y)) {
        pc_.mouse().move_to(point->x, point->y);
    }
}

bool WebFrontEnd::drag_event(const PageEvent& event) {
    // The driver's pointer follows the drag, as the canvas shows it.
    const auto at = [this, &event] {
        // The move comes first, since pointer_cell() has only the PC's state to go by.
        move_pointer(event);
        return window::pointer_cell(pc_);
    };
    if (drag_.dragging()) {
        // The page reports the buttons held, not what changed: the drag
        // follows while its left button alone is held; its release, or
        // another button's press, ends it.
        return event.buttons == presentation::left_button ? drag_.motion(at) : drag_.release(at);
    }
    // drain() does not update buttons_ for events the drag takes, so the drag's left button counts
    // as held neither here nor in sleep_ms().
    const auto pressed = static_cast<std::uint16_t>(event.buttons & ~buttons_);
    return pressed != 0 && drag_.press(pressed, buttons_, event.alt, at);
}

void WebFrontEnd::present(bool force) {
    const bool blink = blink_on();
    // shown_ is not given the block to compare, so a changed block needs its own flag to get
    // painted.
    if (!force && !shown_.differs(pc_, pointer_inside_, blink) && !block_changed_) {
        return;
    }
    window::Overlays overlays;
    overlays.pointer = pointer_inside_;
    overlays.block = block_;
    const window::RenderResult frame = window::render(pc_, glyphs_, blink, overlays);
    block_changed_ = false;
    // sleep_ms() asks shown_ whether anything blinks, so a still picture does not wake the pump
    // for the blink.
    shown_.remember(pc_, pointer_inside_, blink, frame.blinks);
    const std::size_t pixels = static_cast<std::size_t>(frame.image.width) * static_cast<std::size_t>(frame.image.height);
    rgba_.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        // Three bytes a pixel become four: pixel 2 is read from bytes 6 to 8 and written to 8 to
        // 11, its alpha 0xFF for opaque.
        rgba_[4 * i] = frame.image.rgb[3 * i];
        rgba_[4 * i + 1] = frame.image.rgb[3 * i + 1];
        rgba_[4 * i + 2] = frame.image.rgb[3 * i + 2];
        rgba_[4 * i + 3] = 0xFF;
    }
    show_frame(rgba_.data(), frame.image.width, frame.image.height);
}

}  // namespace platform::web
