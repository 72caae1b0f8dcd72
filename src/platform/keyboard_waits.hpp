#pragma once
// The moment the editor waits for a key, for what watches it from beside
// (the guide, which then shows a count waiting for its key).

#include <functional>

namespace platform {

class KeyboardWaits {
public:
    virtual ~KeyboardWaits() = default;
    // `hook` runs each time the keyboard BIOS finds the buffer empty, before
    // the monitor is pumped. Null: none.
    virtual void on_empty_buffer(std::function<void()> hook) = 0;
};

}  // namespace platform
