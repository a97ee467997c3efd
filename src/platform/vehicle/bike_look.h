#pragma once
// What the renderer needs to draw a quad bike: colours and sizes.
#include "platform/ui/model_view.h"
#include "platform/vehicle/vehicle_stats.h"

namespace qr {

class BikeLook : public ModelView {
    QR_COMPONENT(BikeLook)
public:
    VehicleLook look{};
    Vec3 bodySize{};
    float bodyLift = 0;
    float wheelRadius = 0, wheelWidth = 0;
};

// The look of a bike with these stats, added to `o`.
BikeLook& addBikeLook(SceneObject& o, const VehicleStats& stats);

}  // namespace qr
