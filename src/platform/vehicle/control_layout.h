#pragma once
// Which on-screen touch controls drive the player's quad bike.
#include "platform/core/component.h"

namespace qr {

enum class ControlLayout { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

class ControlLayoutSelector : public Component {
    QR_COMPONENT(ControlLayoutSelector)
public:
    static constexpr int kLayouts = 4;
    int layout = 0;
    // Indices outside 0..3 leave the layout as it is.
    void select(int index) {
        if (index >= 0 && index < kLayouts) layout = index;
    }
};

}  // namespace qr
