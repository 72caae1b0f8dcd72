// The window front-end while the game runs: the window dimmed with its line,
// still answering, and the wait for the game's end or for a stop request.
#include <poll.h>
#include <sys/socket.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <array>
#include <cerrno>

#include "platform/window/key_map.hpp"
#include "platform/window/window_front_end.hpp"

namespace platform::window {

namespace {

// The X connection under the window, where SDL's events come from; -1 on
// another video driver.
int x_connection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return -1;
    }
    return ConnectionNumber(info.info.x11.display);
}

// Whether the X server closed the connection: Xlib would end the process at
// its next read, before the game is ended and its directory removed.
bool x_server_gone(int x_fd) {
    char byte = 0;
    const ssize_t n = ::recv(x_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

}  // namespace

// One of the window's events while the game runs; true when the wait must
// end for a stop.
bool WindowFrontEnd::take_waiting_event(const SDL_Event& event) {
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        pc_.switch_off();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        present(true);
    }
    // Everything else (keys, text, the mouse) was meant for the game.
    return false;
}

bool WindowFrontEnd::take_waiting_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (take_waiting_event(event)) {
            return true;
        }
    }
    return false;
}

std::optional<ProgramWait> WindowFrontEnd::wait_for_program(int wake_fd, ProgramScreen screen) {
    if (renderer_ == nullptr) {
        return std::nullopt;
    }
    if (screen == ProgramScreen::own_window && !waiting_) {
        waiting_ = true;
        present(true);
    }
    // SDL cannot sleep on the game's descriptor as well. On X the wait
    // sleeps in poll on the X connection and the bridge's pipe, which wakes
    // with the game's end; elsewhere the descriptor is looked at between
    // short waits for the window's events.
    const int x_fd = x_connection(window_.get());
    const int bridge_fd = stop_bridge_ ? stop_bridge_->wake_fd() : -1;
    constexpr int look_again_ms = 50;
    for (;;) {
        if (stop_requested()) {
            return ProgramWait::stop_requested;
        }
        if (x_fd >= 0 && bridge_fd >= 0) {
            // SDL may hold events read already: those first, then the sleep.
            if (x_server_gone(x_fd)) {
                pc_.switch_off();
                return ProgramWait::stop_requested;
            }
            if (take_waiting_events()) {
                return ProgramWait::stop_requested;
            }
            std::array<struct pollfd, 2> fds{{{x_fd, POLLIN, 0}, {bridge_fd, POLLIN, 0}}};
            if (::poll(fds.data(), fds.size(), -1) > 0 && fds[1].revents == 0 && x_server_gone(x_fd)) {
                pc_.switch_off();
                return ProgramWait::stop_requested;
            }
        } else {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, look_again_ms) != 0 &&
                (take_waiting_event(event) || take_waiting_events())) {
                return ProgramWait::stop_requested;
            }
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
