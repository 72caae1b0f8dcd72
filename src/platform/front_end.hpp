#pragma once
// The monitor and keyboard of the emulated PC. The emulated keyboard BIOS calls
// pump() when the editor polls an empty key buffer; the host DOS services call
// suspend() and resume() around a child program that takes the terminal, and
// wait_for_program() while any child program runs; the session hands it what
// the guide beside the page shows after every pass, when it shows a guide.

#include <functional>
#include <optional>
#include <utility>

#include "platform/guide_state.hpp"

namespace platform {

// How long a pump sleeps at most while a mouse button is held: the editor
// acts on a held button at every pass, so the pump comes back about this
// soon even without input.
inline constexpr int held_button_wait_ms = 10;

// How a program the editor runs meets the user.
enum class ProgramScreen {
    terminal,    // a host program: suspend() has handed the terminal to it
    own_window,  // a DOS program under DOSBox: it shows itself in a window of its own
};

// Why a wait for a running program came back.
enum class ProgramWait {
    woken,           // the wake descriptor became readable: the program may have ended
    stop_requested,  // the editor was told to stop; the machine is switched off
};

// An Alt + left drag over the page: the cell it began on and the cell under
// the pointer now. The buttons of such a drag never reach the mouse driver,
// so the editor places nothing along it.
struct BlockDrag {
    std::uint8_t from_column = 0;
    std::uint8_t from_row = 0;
    std::uint8_t to_column = 0;
    std::uint8_t to_row = 0;
    friend bool operator==(const BlockDrag&, const BlockDrag&) = default;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Move pending host input into the key buffer and the mouse driver,
    // present the screen if it changed and, when nothing is pending and
    // `wait` is set, sleep until input arrives (briefly while a button is
    // held, so a held button keeps acting).
    virtual void pump(bool wait) = 0;
    // Hand the terminal to a child program, and take it back.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // While a program the editor started runs, the editor waits with it:
    // sleeps until `wake_fd` is readable, or until the editor is told to stop
    // (a terminating signal, the terminal hung up, the window closed). For
    // `own_window` the page stays up, with a line saying that the game runs
    // in its own window until the editor next pumps, and whatever is typed
    // meanwhile is dropped: it was meant for the game. Called again as long
    // as the program runs. Nothing: this front-end has nothing to show and
    // nothing that could stop it, so the caller simply waits for the program.
    virtual std::optional<ProgramWait> wait_for_program(int wake_fd, ProgramScreen screen) {
        static_cast<void>(wake_fd);
        static_cast<void>(screen);
        return std::nullopt;
    }
    // What the guide beside the page shows now; a monitor without room for
    // it, or without a guide at all, ignores it. Never drawn into video
    // memory.
    virtual void show_guide(const GuideState& /*state*/) {}
    // Whether this monitor ever shows a guide. One that never does (a
    // script's keyboard) is handed none, and the session gathers no facts
    // for it.
    virtual bool shows_guide() const { return true; }
    // The block as it stands after every pass, guide or not: the monitor
    // shows its cells marked (reverse video, inverted), never in video
    // memory.
    virtual void show_block(const std::optional<GridArea>& /*block*/) {}
    // The Alt + left drag as it stands, when it began or moved since the
    // last call; nothing otherwise.
    virtual std::optional<BlockDrag> take_block_drag() { return std::nullopt; }
    // Work that can wait until the first screen is up (the directory's
    // tidying), so that the start costs it nothing: run once, after a pump
    // has presented the screen and before it sleeps for input. A front-end
    // that does not wait so runs it at once. Null takes back work not yet run.
    virtual void after_shown(std::function<void()> work) {
        const std::function<void()> at_once = std::move(work);
        if (at_once) {
            at_once();
        }
    }
};

}  // namespace platform
