/*
 * Registers both prop components without describing any of their fields.
 */
#include "platform/render/drawn_props.h"

namespace qr {

QR_DESCRIBE(DrawnProp) {}
QR_DESCRIBE(StreetLamps) {}

}  // namespace qr
