// The window front-end's input: SDL's events in the order they came, as BIOS
// keys in the key buffer and the mouse driver's position and buttons.
#include <SDL.h>

#include <vector>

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

bool WindowFrontEnd::drag_event(const SDL_Event& event) {
    // The driver's pointer follows the drag, as the window shows it.
    const auto at = [this](int x, int y) {
        return [this, x, y] {
            move_mouse(x, y);
            return pointer_cell(pc_);
        };
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        return drag_.press(button_bit(event.button.button), buttons_, alt_held(), at(event.button.x, event.button.y));
    case SDL_MOUSEMOTION:
        return drag_.motion(at(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONUP:
        return drag_.release(at(event.button.x, event.button.y));
    default:
        return false;
    }
}

void WindowFrontEnd::note_modifiers(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        alt_held_ = (event.key.keysym.mod & KMOD_ALT) != 0;  // SDL's state after this key
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        alt_held_.reset();  // keys pressed elsewhere come as no event of ours
    }
}

bool WindowFrontEnd::alt_held() const {
    // Before any key event, only SDL's state can tell (Alt held as the window
    // came up or took the focus).
    return alt_held_ ? *alt_held_ : (SDL_GetModState() & KMOD_ALT) != 0;
}

void WindowFrontEnd::type(std::uint16_t code) {
    std::vector<std::uint16_t> codes;
    escape_.feed(code, EscapePrefix::Clock::now(), codes);
    for (const std::uint16_t c : codes) {
        pc_.push_key(c);
    }
}

void WindowFrontEnd::type_waiting_escape() {
    std::vector<std::uint16_t> codes;
    escape_.timeout(EscapePrefix::Clock::now(), codes);
    for (const std::uint16_t c : codes) {
        pc_.push_key(c);
    }
}

void WindowFrontEnd::handle(const SDL_Event& event) {
    note_modifiers(event);
    if (drag_event(event)) {
        return;
    }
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
        } else if (event.window.event == SDL_WINDOWEVENT_ENTER) {
            pointer_inside_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            pointer_inside_ = false;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            present(true);
        }
        break;
    case SDL_KEYDOWN:
        if (const auto code = key_press_code(event.key.keysym.sym, event.key.keysym.mod)) {
            type(*code);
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
            type(code);
        }
        break;
    case SDL_MOUSEMOTION:
        pointer_inside_ = true;  // an enter that came before the window listened
        move_mouse(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        pointer_inside_ = true;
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
