#pragma once
// The drivable surface of a piece of scenery. When it first becomes active it makes the scene's
// navigation mesh from its triangles (kept under `cacheKey` until another surface's replace them,
// so a later race on the same surface only copies it).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qr {

class DrivableSurface : public Component {
    QR_COMPONENT(DrivableSurface)
public:
    std::string cacheKey;
    std::vector<Vec3> vertices;  // world coordinates
    std::vector<int> indices;    // three per triangle

protected:
    void onCreate() override;
};

}  // namespace qr
