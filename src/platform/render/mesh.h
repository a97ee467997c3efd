#pragma once
// Plain triangle geometry the renderer draws: positions, triangle indices and one flat colour.
// Static scenery (roads, kerbs, walls, props) is described this way so that the headless game
// builds exactly what the window shows.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qr {

struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    Vec3 colour{1, 1, 1};           // linear RGB, 0..1

    size_t triangleCount() const { return indices.size() / 3; }
    void addTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // A box centred at `centre`, turned by `yawDeg` about the up axis.
    void addBox(Vec3 centre, Vec3 halfExtents, float yawDeg);
    // A four-sided pyramid standing on `base` (tree crowns, roofs).
    void addPyramid(Vec3 base, float halfWidth, float height);
};

// Draws shared mesh data at its object's pose. Many objects may share one mesh.
class DrawnMesh : public Component {
    QR_COMPONENT(DrawnMesh)
public:
    std::shared_ptr<const MeshData> mesh;
    int triangleCount() const { return mesh ? static_cast<int>(mesh->triangleCount()) : 0; }
};

}  // namespace qr
