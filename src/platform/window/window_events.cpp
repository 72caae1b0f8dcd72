// The window front-end's input: SDL's events in the order they came, as BIOS
// keys in the key buffer and the mouse driver's position and buttons.
#include <SDL.h>

#include "platform/window/key_map.hpp"
#include "platform/window/renderer.hpp"
#include "platform/window/window_front_end.hpp"

namespace platform::window {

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
    if (stop_bridge_ && event.type == stop_bridge_->event()) {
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


}  // namespace platform::window
