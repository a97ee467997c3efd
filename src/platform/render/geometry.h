#pragma once
// Procedural triangle geometry built on the CPU: the renderer's own props (quad bikes, coins,
// gantries, ground) made of boxes, cylinders and discs.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace qr {

struct Geometry {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;  // three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
    void addTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    void addBox(Vec3 centre, Vec3 halfExtents, Quat rot = {});
    // A closed cylinder along `axis` (unit), `segments` around.
    void addCylinder(Vec3 centre, Vec3 axis, float radius, float halfLength, int segments);
    // A low sphere (helmets, lamps).
    void addSphere(Vec3 centre, float radius, int rings, int segments);
};

}  // namespace qr
