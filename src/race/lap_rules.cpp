#include "race/lap_rules.h"

#include "platform/core/scene_object.h"
#include "state/keys.h"

namespace qr {

int racerIndex(std::string_view tag) {
    for (size_t k = 0; k < kRacerKeys.size(); ++k)
        if (tag == kRacerKeys[k].tag) return static_cast<int>(k);
    return -1;
}

bool drivingThrough(const SceneObject& gate, const SceneObject& racer) {
    // A gate faces the way the track is driven; a racer entering it has its origin still behind
    // the gate's middle, since the gate is deeper than a bike is long.
    return gate.inverseTransformPoint(racer.position()).z < 0;
}

}  // namespace qr
