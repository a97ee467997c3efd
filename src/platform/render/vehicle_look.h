#pragma once
// How a quad bike looks: the renderer draws one (body, wheels, rider) at every active object
// that carries this or a vehicle controller.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qr {

class VehicleLook : public Component {
    QR_COMPONENT(VehicleLook)
public:
    Vec3 body{0.8f, 0.1f, 0.1f};
    Vec3 rider{0.15f, 0.15f, 0.2f};
    bool hasRider = true;
};

}  // namespace qr
