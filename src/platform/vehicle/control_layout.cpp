/*
 * Registers the chosen layout index under a name, with select as its range-checked setter.
 */
#include "platform/vehicle/control_layout.h"

namespace qr {

QR_DESCRIBE(ControlLayoutSelector) {
    c.field("layout", &ControlLayoutSelector::layout).method("select", &ControlLayoutSelector::select);
}

}  // namespace qr
