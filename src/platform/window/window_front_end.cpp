#include "platform/window/window_front_end.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/guide_text.hpp"
#include "platform/presentation/mouse_units.hpp"
#include "platform/window/guide_picture.hpp"
#include "platform/window/key_map.hpp"
#include "platform/window/renderer.hpp"
#include "platform/window/waiting_banner.hpp"

namespace platform::window {

namespace {

// The adapter blinks every 16 frames of 60 Hz.
constexpr Uint32 blink_half_period_ms = 267;
// The guide's width when the window opens.
constexpr int guide_opening_columns = 40;
// The picture of every text mode is this wide (40 cells of 16 pixels, or 80
// of 8), so the window can be sized before the editor sets its mode.
constexpr int text_mode_image_width = 640;

int initial_scale(int wanted, int image_width) {
    if (wanted > 0) {
        return wanted;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return 1;
    }
    const Rect unit = screen_size(image_width, 1);
    return std::max(1, std::min(usable.w / unit.w, usable.h / unit.h));
}

}  // namespace

bool shows_a_window(const char* driver, const char* asked) {
    if (driver == nullptr) {
        return false;
    }
    const std::string_view name = driver;
    if (name != "offscreen" && name != "dummy") {
        return true;
    }
    // Asked for by name (tests run the window so, on purpose).
    return asked != nullptr && SDL_strcasestr(asked, driver) != nullptr;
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
    const int scale = initial_scale(options.scale, text_mode_image_width);
    Rect size = screen_size(text_mode_image_width, scale);
    // Wide enough for the guide beside the page, where the display has room.
    SDL_Rect usable{};
    const int wide = width_with_guide(text_mode_image_width, scale, guide_opening_columns);
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && wide <= usable.w) {
        size.w = wide;
    }
    window_ = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                               SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        error_ = SDL_GetError();
        return;
    }
    SDL_StartTextInput();
    present(true);
    stop_event_ = SDL_RegisterEvents(1);
    if (stop_event_ != static_cast<Uint32>(-1) && ::pipe2(quit_watch_, O_CLOEXEC) == 0) {
        stop_watch_ = std::thread([this] { watch_stop_signals(); });
    }
}

void WindowFrontEnd::watch_stop_signals() {
    std::array<struct pollfd, 2> fds{{{stop_signals_.wake_fd(), POLLIN, 0}, {quit_watch_[0], POLLIN, 0}}};
    while (host::stop_signal_taken() == 0) {
        if (::poll(fds.data(), fds.size(), -1) > 0 && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            return;
        }
    }
    SDL_Event event{};
    event.type = stop_event_;
    SDL_PushEvent(&event);
}

bool WindowFrontEnd::stop_requested() {
    if (host::stop_signal_taken() == 0) {
        return false;
    }
    pc_.switch_off();
    return true;
}

WindowFrontEnd::~WindowFrontEnd() {
    if (stop_watch_.joinable()) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(quit_watch_[1], &byte, 1);
        stop_watch_.join();
    }
    for (const int fd : quit_watch_) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (guide_texture_ != nullptr) {
        SDL_DestroyTexture(guide_texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Rect WindowFrontEnd::screen() const { return layout().screen; }

GuidedLayout WindowFrontEnd::layout() const {
    int w = 0;
    int h = 0;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    const int width = image_width(pc_.view());
    if (!guide_ || !guide_->shown) {
        return {place_screen(w, h, width), {}, 1, 0, 0};
    }
    return place_with_guide(w, h, width, guide_glyph_lines(glyphs_.built_in()));
}

void WindowFrontEnd::show_guide(const GuideState& state) {
    if (guide_ != state) {
        guide_ = state;
        guide_changed_ = true;
        guide_stale_ = true;
    }
}

void WindowFrontEnd::update_guide_texture(const GuidedLayout& layout) {
    if (layout.guide.w <= 0 || layout.guide.h <= 0) {
        return;
    }
    if (guide_texture_ != nullptr && !guide_stale_ && layout == guide_layout_) {
        return;
    }
    if (guide_texture_ != nullptr && (layout.guide.w != guide_layout_.guide.w || layout.guide.h != guide_layout_.guide.h)) {
        SDL_DestroyTexture(guide_texture_);
        guide_texture_ = nullptr;
    }
    if (guide_texture_ == nullptr) {
        guide_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                           layout.guide.w, layout.guide.h);
    }
    guide_layout_ = layout;
    guide_stale_ = false;
    if (guide_texture_ != nullptr) {
        const Image picture = guide_picture(guide_lines(*guide_, layout.columns), layout, glyphs_.built_in());
        SDL_UpdateTexture(guide_texture_, nullptr, picture.rgb.data(), picture.width * 3);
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
    present(false);
    if (handled || !backlog_.empty() || !wait || pc_.key_waiting() || pc_.switched_off()) {
        return;
    }
    SDL_Event event;
    int got = 0;
    if (buttons_ != 0) {
        got = SDL_WaitEventTimeout(&event, held_button_wait_ms);
    } else if (blinks_) {
        const Uint32 into = SDL_GetTicks() % blink_half_period_ms;
        got = SDL_WaitEventTimeout(&event, static_cast<int>(blink_half_period_ms - into));
    } else {
        got = SDL_WaitEvent(&event);
    }
    if (got != 0) {
        backlog_.push_back(event);
        drain();
    }
    present(false);
}

bool WindowFrontEnd::drain() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        backlog_.push_back(event);
    }
    bool handled = false;
    while (!backlog_.empty()) {
        const SDL_Event& next = backlog_.front();
        if (next.type == SDL_MOUSEBUTTONUP && (pressed_this_pump_ & button_bit(next.button.button)) != 0) {
            break;  // the press gets a pump of its own, so a poll sees it
        }
        const SDL_Event current = next;
        backlog_.pop_front();
        handle(current);
        handled = true;
    }
    return handled;
}

void WindowFrontEnd::move_mouse(int window_x, int window_y) {
    const pc::AdapterView view = pc_.view();
    // The picture as the adapter makes it now, which may not have been shown yet.
    const auto point = driver_point(screen(), image_width(view), view.vertical_lines, view, window_x, window_y);
    if (point) {
        pc_.mouse().move_to(point->x, point->y);
    }
}

void WindowFrontEnd::handle(const SDL_Event& event) {
    if (event.type == stop_event_) {
        stop_requested();
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        pc_.switch_off();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            pc_.switch_off();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            present(true);
        }
        break;
    case SDL_KEYDOWN:
        if (const auto code = key_press_code(event.key.keysym.sym, event.key.keysym.mod)) {
            pc_.push_key(*code);
            drop_text_ = press_also_types(event.key.keysym.sym);
        } else {
            drop_text_ = false;
        }
        break;
    case SDL_TEXTINPUT:
        if (drop_text_) {
            drop_text_ = false;
            break;
        }
        for (const std::uint16_t code : text_codes(event.text.text)) {
            pc_.push_key(code);
        }
        break;
    case SDL_MOUSEMOTION:
        move_mouse(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        move_mouse(event.button.x, event.button.y);
        buttons_ = static_cast<std::uint16_t>(buttons_ | button_bit(event.button.button));
        pressed_this_pump_ = static_cast<std::uint16_t>(pressed_this_pump_ | button_bit(event.button.button));
        pc_.mouse().set_buttons(buttons_);
        break;
    case SDL_MOUSEBUTTONUP:
        move_mouse(event.button.x, event.button.y);
        buttons_ = static_cast<std::uint16_t>(buttons_ & ~button_bit(event.button.button));
        pc_.mouse().set_buttons(buttons_);
        break;
    default:
        break;
    }
}

void WindowFrontEnd::present(bool force) {
    if (renderer_ == nullptr) {
        return;
    }
    const pc::MouseDriver& mouse = pc_.mouse();
    const MouseState pointer = mouse.state();
    const bool blink = blink_on();
    // The pointer shows as a whole cell: only a move to another cell counts.
    const int units = mouse_units_per_column(pc_.view());
    constexpr int row_units = presentation::units_per_row;
    const bool pointer_moved =
        pointer.x / units != shown_pointer_.x / units || pointer.y / row_units != shown_pointer_.y / row_units;
    const bool changed = pc_.display_generation() != shown_generation_ ||
                         mouse.pointer_visible() != shown_pointer_visible_ ||
                         (mouse.pointer_visible() && pointer_moved) || (blinks_ && blink != shown_blink_) ||
                         guide_changed_;
    if (!force && !changed) {
        return;
    }
    RenderResult frame = render(pc_, glyphs_, blink);
    if (waiting_) {
        draw_waiting_banner(frame.image);
    }
    blinks_ = frame.blinks;
    shown_generation_ = pc_.display_generation();
    shown_pointer_ = pointer;
    shown_pointer_visible_ = mouse.pointer_visible();
    shown_blink_ = blink;

    const GuidedLayout placed = layout();
    const Rect r = placed.screen;
    if (texture_ == nullptr || texture_w_ != r.w || texture_h_ != r.h) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
        }
        texture_w_ = r.w;
        texture_h_ = r.h;
        if (texture_w_ > 0 && texture_h_ > 0) {
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, texture_w_,
                                         texture_h_);
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) {
        const Image shown = fit_picture(frame.image, r.w, r.h);
        SDL_UpdateTexture(texture_, nullptr, shown.rgb.data(), shown.width * 3);
        const SDL_Rect destination{r.x, r.y, r.w, r.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
    }
    update_guide_texture(placed);
    if (guide_texture_ != nullptr && placed.guide.w > 0) {
        const SDL_Rect beside{placed.guide.x, placed.guide.y, placed.guide.w, placed.guide.h};
        SDL_RenderCopy(renderer_, guide_texture_, nullptr, &beside);
    }
    guide_changed_ = false;
    SDL_RenderPresent(renderer_);
    ++presents_;
}

std::optional<ProgramWait> WindowFrontEnd::wait_for_program(int wake_fd, ProgramScreen screen) {
    if (renderer_ == nullptr) {
        return std::nullopt;
    }
    if (screen == ProgramScreen::own_window && !waiting_) {
        waiting_ = true;
        present(true);
    }
    // SDL cannot sleep on the game's descriptor as well: it is looked at
    // between short waits for the window's events.
    constexpr int look_again_ms = 50;
    for (;;) {
        if (stop_requested()) {
            return ProgramWait::stop_requested;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, look_again_ms) != 0) {
            do {
                if (event.type == SDL_QUIT ||
                    (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                    pc_.switch_off();
                    return ProgramWait::stop_requested;
                }
                if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                      event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                    present(true);
                }
                // Everything else (keys, text, the mouse) was meant for the game.
            } while (SDL_PollEvent(&event) != 0);
        }
        struct pollfd ended {wake_fd, POLLIN, 0};
        if (::poll(&ended, 1, 0) > 0) {
            return ProgramWait::woken;
        }
    }
}

void WindowFrontEnd::end_waiting() {
    waiting_ = false;
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    backlog_.clear();
    drop_text_ = false;
    const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    std::uint16_t buttons = 0;
    for (const Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT}) {
        if ((held & SDL_BUTTON(button)) != 0) {
            buttons = static_cast<std::uint16_t>(buttons | button_bit(button));
        }
    }
    buttons_ = buttons;
    pc_.mouse().set_buttons(buttons_);
    present(true);
}

}  // namespace platform::window
