/*
 * Appends simple solids to a mesh's shared vertex and index lists. Each call notes the current
 * vertex count as its base, so shapes can be added one after another without disturbing earlier
 * indices.
 */
#include "platform/render/mesh.h"

namespace qr {

QR_DESCRIBE(DrawnMesh) {}

void MeshData::addBox(Vec3 centre, Vec3 h, float yawDeg) {
    Quat q = Quat::angleAxis(yawDeg, kUp);
    auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The half extents are turned about the box's own centre before it is moved into place.
        Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        vertices.push_back(centre + q.rotate(corner));
    }
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z.
    static constexpr uint32_t kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                              {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (auto& f : kFaces) {
        addTriangle(base + f[0], base + f[1], base + f[2]);
        addTriangle(base + f[0], base + f[2], base + f[3]);
    }
}

void MeshData::addPyramid(Vec3 b, float w, float height) {
    // Vertices base to base + 3 go round the foot and base + 4 is the tip; the modulo joins the
    // last side to the first corner.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({b.x - w, b.y, b.z - w});
    vertices.push_back({b.x + w, b.y, b.z - w});
    vertices.push_back({b.x + w, b.y, b.z + w});
    vertices.push_back({b.x - w, b.y, b.z + w});
    vertices.push_back({b.x, b.y + height, b.z});
    for (uint32_t i = 0; i < 4; ++i) addTriangle(base + i, base + (i + 1) % 4, base + 4);
    addTriangle(base + 0, base + 2, base + 1);
    addTriangle(base + 0, base + 3, base + 2);
}

}  // namespace qr
