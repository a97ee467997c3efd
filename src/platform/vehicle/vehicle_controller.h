#pragma once
// The quad bike's drive: inputs, the can-be-controlled switch and its wheels.
#include "platform/core/component.h"

namespace qr {

class VehicleController : public Component {
    QR_COMPONENT(VehicleController)
public:
    // Off: no drive input reaches the wheels.
    bool canBeControlled = true;
    float throttleInput = 0, brakeInput = 0, steerInput = 0;
    bool handbrakeInput = false;
};

}  // namespace qr
