#pragma once
// A sky the renderer can draw behind the scene; the engine's render sky points at one.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qr {

class SkyMaterial : public Component {
    QR_COMPONENT(SkyMaterial)
public:
    Vec3 zenith{0.25f, 0.45f, 0.85f};
    Vec3 horizon{0.7f, 0.82f, 0.95f};
    bool night = false;  // stars and road lamps
    bool rain = false;
};

}  // namespace qr
