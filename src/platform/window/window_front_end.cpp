// The window front-end's life: the window opened (or why not), the layout of
// page and guide, and the pump that sleeps in SDL's wait.
#include "platform/window/window_front_end.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/guide_text.hpp"
#include "platform/window/guide_picture.hpp"
#include "platform/window/renderer.hpp"
#include "platform/window/window_title.hpp"

namespace platform::window {

namespace {

// The adapter blinks every 16 frames of 60 Hz.
constexpr Uint32 blink_half_period_ms = 267;
// The guide's width when the window opens.
constexpr int guide_opening_columns = 40;
// The picture of every text mode is this wide (40 cells of 16 pixels, or 80
// of 8), so the window can be sized before the editor sets its mode.
constexpr int text_mode_image_width = 640;

}  // namespace

bool shows_a_window(const char* driver, const char* asked) {
    if (driver == nullptr) {
        return false;
    }
    // The drivers of a window system: their window is on the user's desktop.
    constexpr std::string_view window_systems[] = {"x11", "wayland", "cocoa", "windows", "winrt", "uikit",
                                                   "android", "emscripten", "haiku"};
    const std::string_view name = driver;
    if (std::find(std::begin(window_systems), std::end(window_systems), name) != std::end(window_systems)) {
        return true;
    }
    // Any other (dummy, offscreen, evdev, KMSDRM on a console no one may be
    // looking at) only when SDL_VIDEODRIVER names it among its choices, as
    // the tests do on purpose.
    std::string_view choices = asked != nullptr ? asked : "";
    while (!choices.empty()) {
        const std::size_t comma = choices.find(',');
        const std::string_view choice = choices.substr(0, comma);
        if (choice.size() == name.size() && SDL_strncasecmp(choice.data(), driver, name.size()) == 0) {
            return true;
        }
        choices = comma == std::string_view::npos ? std::string_view{} : choices.substr(comma + 1);
    }
    return false;
}

WindowFrontEnd::WindowFrontEnd(pc::Pc& pc, GlyphSource glyphs, WindowOptions options)
    : pc_(pc), glyphs_(glyphs) {
    // The picture is made here to the pixel, so SDL only copies it: its
    // software renderer on the window's own surface does that, where an
    // accelerated one (or a surface kept by one) would load a GL driver and
    // its compiler for nothing, most of the program's memory. The
    // environment's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still
    // choose otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    if (!shows_a_window(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"))) {
        // With no display SDL falls back to drivers that show nothing: the
        // editor would run unseen for ever, with the user's track in it.
        error_ = "no display";
        return;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        usable = {};
    }
    const Rect size = opening_size(usable.w, usable.h, text_mode_image_width, options.scale, guide_opening_columns);
    program_ = options.title;
    shown_title_ = options.title;
    window_.reset(SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                   SDL_WINDOW_RESIZABLE));
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        return;
    }
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (renderer_ == nullptr) {
        error_ = SDL_GetError();
        return;
    }
    SDL_StartTextInput();
    present(true);
    stop_bridge_.emplace();
}

bool WindowFrontEnd::stop_requested() {
    if (host::stop_signal_taken() == 0) {
        return false;
    }
    pc_.switch_off();
    return true;
}

WindowFrontEnd::~WindowFrontEnd() {
    // Before the window goes: the bridge's thread may push an event to it.
    stop_bridge_.reset();
}

Rect WindowFrontEnd::screen() const { return layout().screen; }

GuidedLayout WindowFrontEnd::layout() const {
    int w = 0;
    int h = 0;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_.get(), &w, &h);
    }
    const int width = image_width(pc_.view());
    if (!guide_ || !guide_->shown) {
        return {place_screen(w, h, width), {}, 1, 0, 0};
    }
    return place_with_guide(w, h, width, guide_glyph_lines);
}

void WindowFrontEnd::show_block(const std::optional<GridArea>& block) {
    if (block_ != block) {
        block_ = block;
        guide_changed_ = true;  // the page is presented again with it
    }
}

void WindowFrontEnd::show_guide(const GuideState& state) {
    if (std::string title = window_title(program_, state); window_ != nullptr && title != shown_title_) {
        SDL_SetWindowTitle(window_.get(), title.c_str());
        shown_title_ = std::move(title);
    }
    if (guide_ != state) {
        guide_ = state;
        guide_changed_ = true;
        guide_stale_ = true;
    }
}


bool WindowFrontEnd::blink_on() const { return (SDL_GetTicks() / blink_half_period_ms) % 2 == 0; }

void WindowFrontEnd::pump(bool wait) {
    if (waiting_) {
        end_waiting();
    }
    if (stop_requested()) {
        return;
    }
    pressed_this_pump_ = 0;
    bool handled = drain();
    type_waiting_escape();
    present(false);
    if (handled || !backlog_.empty() || !wait || pc_.key_waiting() || pc_.switched_off()) {
        return;
    }
    // No timeout at all unless something is due.
    int timeout_ms = -1;
    if (buttons_ != 0) {
        timeout_ms = held_button_wait_ms;
    } else if (shown_.blinks()) {
        const Uint32 into = SDL_GetTicks() % blink_half_period_ms;
        timeout_ms = static_cast<int>(blink_half_period_ms - into);
    }
    if (const auto deadline = escape_.deadline()) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(*deadline - EscapePrefix::Clock::now()).count();
        const int due = left < 0 ? 0 : static_cast<int>(left);
        timeout_ms = timeout_ms < 0 ? due : std::min(timeout_ms, due);
    }
    SDL_Event event;
    const int got = timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
    if (got != 0) {
        backlog_.push_back(event);
        drain();
    }
    type_waiting_escape();
    present(false);
}

}  // namespace platform::window
