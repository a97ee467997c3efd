#pragma once
// What a scene asks the renderer to draw with its own models (props.h) instead of scene meshes:
// a turning coin or a finish gantry on an object, and a row of street lamps. Scene builders add
// these; the renderer never looks at an object's name or tag.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qr {

enum class PropModel {
    Coin,          // turning above the object's position, in place of any mesh of its own
    FinishGantry,  // posts and a banner over the object's strip mesh, as wide as the strip
};

class DrawnProp : public Component {
    QR_COMPONENT(DrawnProp)
public:
    PropModel model = PropModel::Coin;
};

// One lamp post: its foot, and the way its arm reaches (degrees about up), in its object's space.
struct LampPost {
    Vec3 foot;
    float yawDeg = 0;
};

// Lamp posts that stand, and light the road, under a night sky only.
class StreetLamps : public Component {
    QR_COMPONENT(StreetLamps)
public:
    std::vector<LampPost> posts;
};

}  // namespace qr
