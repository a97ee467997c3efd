#pragma once
// A widget that shows a quad bike in 3D inside its rectangle, turning on a stand (the menu's
// vehicle display).
#include "platform/core/component.h"
#include "platform/vehicle/vehicle_stats.h"

namespace qr {

class ModelView : public Component {
    QR_COMPONENT(ModelView)
public:
    VehicleLook look{{0.8f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0.15f, 0.15f, 0.15f}};
    float turnDegreesPerSecond = 35.0f;
};

}  // namespace qr
