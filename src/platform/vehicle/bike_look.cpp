#include "platform/vehicle/bike_look.h"

namespace qr {

QR_DESCRIBE(BikeLook) { c.field("wheelRadius", &BikeLook::wheelRadius); }

}  // namespace qr
