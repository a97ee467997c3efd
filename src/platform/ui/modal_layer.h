#pragma once
// A dialog that owns every input while it is up: what lies behind it is dimmed and takes no press,
// key or focus, and the back key presses its back button. Put it on the dialog's panel object.
#include <cstdint>

#include "platform/core/component.h"

namespace qr {

class Button;

class ModalLayer : public Component {
    QR_COMPONENT(ModalLayer)
public:
    bool dim = true;                    // darken the screen behind the dialog
    unsigned panelColour = 0x161C2EFF;  // the dialog's own background, opaque so its text reads
    Button* backButton = nullptr;       // what the back key presses; none: the back key does nothing here

    // Later openings stack above earlier ones.
    uint64_t openedAt() const { return openedAt_; }

protected:
    void onEnable() override { openedAt_ = ++openings_; }

private:
    uint64_t openedAt_ = 0;
    static inline uint64_t openings_ = 0;
};

}  // namespace qr
