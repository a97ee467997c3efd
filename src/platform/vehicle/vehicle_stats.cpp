/*
 * Gives an object a look component and copies the stats' look and wheel radius into it.
 */
#include "platform/vehicle/vehicle_stats.h"

#include "platform/core/scene_object.h"

namespace qr {

BikeLook& addBikeLook(SceneObject& o, const VehicleStats& stats) {
    BikeLook& look = o.add<BikeLook>();
    look.look = stats.look;
    look.wheelRadius = stats.wheelRadius;
    return look;
}

}  // namespace qr
