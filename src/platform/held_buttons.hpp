#pragma once
// The one fact of the mouse the additions beside the editor ask for.

namespace platform {

// Whether a mouse button is held now, as the mouse driver's state on the
// host side knows it, never through a driver call of the editor's.
class HeldButtons {
public:
    virtual ~HeldButtons() = default;
    virtual bool button_held() const = 0;
};

}  // namespace platform
