#pragma once
// The emulated PC's monitor, keyboard and mouse as an SDL window: key presses
// and text become BIOS codes in the key buffer, mouse buttons and motion the
// driver's state, and the rendered screen is shown whenever the PC's display
// changed. Closing the window switches the PC off.

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/block_drag_tracker.hpp"
#include "platform/escape_prefix.hpp"
#include "platform/front_end.hpp"
#include "platform/guide_state.hpp"
#include "platform/host/stop_signals.hpp"
#include "platform/pc/pc.hpp"
#include "platform/window/glyph_source.hpp"
#include "platform/window/image.hpp"
#include "platform/window/layout.hpp"
#include "platform/window/sdl_handles.hpp"
#include "platform/window/shown_frame.hpp"
#include "platform/window/stop_bridge.hpp"

namespace platform::window {

struct WindowOptions {
    int scale = 0;  // whole multiple of 640 by 480; 0: as large as the display allows
    const char* title = "trkedit";
};

// Whether SDL's video driver `driver` shows a window on a display. A window
// system's driver does; SDL falls back to others where it finds none
// ("offscreen", "dummy", "evdev", "KMSDRM" on a console), and those count
// only when SDL_VIDEODRIVER (`asked`, null when unset) names them.
bool shows_a_window(const char* driver, const char* asked);

class WindowFrontEnd final : public FrontEnd {
public:
    WindowFrontEnd(pc::Pc& pc, GlyphSource glyphs, WindowOptions options = {});
    ~WindowFrontEnd() override;
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // False when SDL could not make the window; error() says why.
    bool is_open() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    void pump(bool wait) override;
    // The game runs on the terminal the window was started from; the window
    // simply stays as it is until the editor pumps again.
    void suspend() override {}
    void resume() override { present(true); }
    // The game shows itself in its own window: this one stays open and
    // answers (repainted when uncovered, closed when the user closes it),
    // dimmed with a line that says the game runs, and drops what is typed
    // or clicked into it meanwhile.
    std::optional<ProgramWait> wait_for_program(int wake_fd, ProgramScreen screen) override;
    // Shown beside the page at the next present, when the window has room.
    void show_guide(const GuideState& state) override;
    // The block's cells inverted from the next present on.
    void show_block(const std::optional<GridArea>& block) override;
    std::optional<BlockDrag> take_block_drag() override { return drag_.take(); }

    // Where the screen is in the window, for mapping points (and for tests).
    Rect screen() const;
    // Where the screen and the guide are in the window now.
    GuidedLayout layout() const;
    std::uint64_t presents() const { return presents_; }
    // Whether the last present drew the mouse pointer: only while the
    // driver shows it and the host's pointer is over the window.
    bool pointer_drawn() const { return shown_.pointer_drawn(); }
    std::string title() const { return window_ != nullptr ? SDL_GetWindowTitle(window_.get()) : ""; }
    // Input taken from SDL that a later pump will hand on (a click's release).
    bool input_pending() const { return !backlog_.empty(); }

private:
    // Takes SDL's queue and handles it in order; stops before a button's
    // release when its press came in this same pump. True when anything was
    // handled.
    bool drain();
    void handle(const SDL_Event& event);
    // A key's code into the key buffer, through the Esc prefix.
    void type(std::uint16_t code);
    // The Esc that waited in vain for its letter, once its time is up.
    void type_waiting_escape();
    void move_mouse(int window_x, int window_y);
    // An Alt + left drag's press, motion or release; false for any other
    // event, which goes to the mouse driver.
    bool drag_event(const SDL_Event& event);
    void note_modifiers(const SDL_Event& event);
    bool alt_held() const;
    void present(bool force);
    // The guide's picture into its texture, made again only when it changed.
    void update_guide_texture(const GuidedLayout& layout);
    bool blink_on() const;
    // A stop signal: the session ends.
    bool stop_requested();
    // The window's events while the game runs; true when the wait must end for a stop.
    bool take_waiting_event(const SDL_Event& event);
    bool take_waiting_events();
    // Back from waiting for the game: input meant for it is thrown away and
    // the buttons are as the mouse holds them now.
    void end_waiting();

    pc::Pc& pc_;
    GlyphSource glyphs_;
    std::string error_;
    VideoSubsystem video_;  // first: quit after every handle below is gone
    WindowHandle window_;
    RendererHandle renderer_;
    TextureHandle texture_;
    int texture_w_ = 0;
    int texture_h_ = 0;
    // The page's picture last shown, and the window's fit of it that the
    // texture holds: a change writes only the pixels it touched.
    Image shown_picture_;
    Image fitted_;
    std::deque<SDL_Event> backlog_;
    std::uint16_t buttons_ = 0;
    std::uint16_t pressed_this_pump_ = 0;
    bool drop_text_ = false;
    // Alt as the key events handled so far left it. SDL's own modifier state
    // is where its queue ends: a press read from a backlog behind an Alt
    // release would see Alt up already.
    std::optional<bool> alt_held_;
    EscapePrefix escape_;
    ShownFrame shown_;  // what the last present showed
    // The host's pointer is over the window: until it first comes in, the
    // driver's pointer (in the middle of the page) would show where no
    // mouse is.
    bool pointer_inside_ = false;
    std::string program_;      // the title's program name
    std::string shown_title_;
    std::uint64_t presents_ = 0;
    std::optional<GuideState> guide_;  // none until the session hands one over
    bool guide_changed_ = false;       // the next present must show it
    std::optional<GridArea> block_;
    BlockDragTracker drag_;            // an Alt + left drag: the driver hears nothing of it
    bool guide_stale_ = false;         // its texture must be made again
    TextureHandle guide_texture_;
    GuidedLayout guide_layout_;        // where the guide's texture was made for
    bool waiting_ = false;  // the banner is up: the game runs
    host::StopSignals stop_signals_{true};
    std::optional<StopBridge> stop_bridge_;  // last: ended before anything it could wake
};

}  // namespace platform::window
