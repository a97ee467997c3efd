#pragma once
// What the renderer needs to draw a quad bike: its colours and wheel size, and what it shows of the ride
// (the wheels on their suspension, the steering, the nitro flame), which the bike's controller
// keeps up to date. Without wheel objects the wheels stand at their rest places.
#include <array>

#include "platform/core/math.h"
#include "platform/ui/model_view.h"

namespace qr {

// 0..1 RGB; a look left as it was made is plain grey.
struct VehicleLook {
    Vec3 bodyColour{0.6f, 0.6f, 0.6f};
    Vec3 seatColour{0.1f, 0.1f, 0.1f};
    Vec3 wheelColour{0.08f, 0.08f, 0.08f};
};

class BikeLook : public ModelView {
    QR_COMPONENT(BikeLook)
public:
    VehicleLook look{};
    float wheelRadius = 0;  // the wheel models scale to it; 0: the models' own size

    std::array<SceneObject*, 4> wheels{};  // front left, front right, rear left, rear right
    float steer = 0;                       // -1 left .. +1 right, for wheels without objects
    bool flame = false;                    // the nitro burning
    float opacity = 1;                     // below 1: drawn see-through, without shadow or headlight
};

}  // namespace qr
