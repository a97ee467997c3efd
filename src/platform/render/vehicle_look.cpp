/*
 * Describes only `hasRider`; the body and rider colours are not listed.
 */
#include "platform/render/vehicle_look.h"

namespace qr {

QR_DESCRIBE(VehicleLook) { c.field("hasRider", &VehicleLook::hasRider); }

}  // namespace qr
