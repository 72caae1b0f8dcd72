#pragma once
// The monitor and keyboard of the emulated PC. The emulated keyboard BIOS calls
// pump() when the editor polls an empty key buffer; the host DOS services call
// suspend() and resume() around a child program.

namespace platform {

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
};

}  // namespace platform
