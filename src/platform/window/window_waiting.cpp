// The window front-end while the game runs: the window dimmed with its line,
// still answering, and the wait for the game's end or for a stop request.
#include <poll.h>

#include <SDL.h>

#include "platform/window/key_map.hpp"
#include "platform/window/window_front_end.hpp"

namespace platform::window {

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
        if (stop_requested()) {
            return ProgramWait::stop_requested;
        }
        // The bridge drains the hub: a wake it took may be the game's end,
        // which the game's wait looks at.
        struct pollfd ended {wake_fd, POLLIN, 0};
        if ((stop_bridge_ && stop_bridge_->take_wake()) || ::poll(&ended, 1, 0) > 0) {
            return ProgramWait::woken;
        }
    }
}

void WindowFrontEnd::end_waiting() {
    waiting_ = false;
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    backlog_.clear();
    drop_text_ = false;
    escape_.reset();
    const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
    std::uint16_t buttons = 0;
    for (const Uint8 button : {Uint8{SDL_BUTTON_LEFT}, Uint8{SDL_BUTTON_MIDDLE}, Uint8{SDL_BUTTON_RIGHT}}) {
        if ((held & SDL_BUTTON(button)) != 0) {
            buttons = static_cast<std::uint16_t>(buttons | button_bit(button));
        }
    }
    buttons_ = buttons;
    pc_.mouse().set_buttons(buttons_);
    present(true);
}

}  // namespace platform::window
