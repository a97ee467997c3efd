/*
 * Copies the sizes and colours from a bike's stats into a newly added component, so later changes
 * to those stats do not reach it.
 */
#include "platform/vehicle/bike_look.h"

#include "platform/core/scene_object.h"

namespace qr {

QR_DESCRIBE(BikeLook) { c.field("wheelRadius", &BikeLook::wheelRadius); }

BikeLook& addBikeLook(SceneObject& o, const VehicleStats& stats) {
    BikeLook& look = o.add<BikeLook>();
    look.look = stats.look;
    look.bodySize = stats.chassisSize;
    look.bodyLift = stats.chassisLift;
    look.wheelRadius = stats.wheelRadius;
    look.wheelWidth = stats.wheelWidth;
    return look;
}

}  // namespace qr
