/*
 * Registers BikeLook under its wheelRadius field alone; its colours are not described.
 */
#include "platform/render/bike_look.h"

namespace qr {

QR_DESCRIBE(BikeLook) { c.field("wheelRadius", &BikeLook::wheelRadius); }

}  // namespace qr
