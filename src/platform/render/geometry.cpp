/*
 * Appends primitive shapes to shared position and index lists, so several calls build up one mesh.
 * Boxes, cylinder sides and spheres go through addQuad(), and corners are ordered so that (b - a)
 * x (c - a) points outward.
 */
#include "platform/render/geometry.h"

#include <cmath>

namespace qr {

// Adds four new vertices, split along the a-c diagonal. The corners must run in order around the
// edge.
void Geometry::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    auto base = static_cast<uint32_t>(positions.size());
    positions.insert(positions.end(), {a, b, c, d});
    addTriangle(base, base + 1, base + 2);
    addTriangle(base, base + 2, base + 3);
}

void Geometry::addBox(Vec3 c, Vec3 h, Quat q) {
    auto corner = [&](int i) {
        return c + q.rotate({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    };
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z. Faces do not share vertices, so each stays flat.
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (auto& f : kFaces) addQuad(corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]));
}

void Geometry::addCylinder(Vec3 c, Vec3 axis, float r, float halfLength, int segments) {
    Vec3 a = axis.normalized();
    // An axis close to vertical takes kRight instead, since its cross product with kUp would be
    // nearly zero and could not be normalized.
    Vec3 helper = std::abs(a.y) < 0.9f ? kUp : kRight;
    Vec3 u = cross(a, helper).normalized(), v = cross(a, u);
    Vec3 top = c + a * halfLength, bottom = c - a * halfLength;
    auto ring = [&](int i) {
        float t = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        return u * (std::cos(t) * r) + v * (std::sin(t) * r);
    };
    auto capTop = static_cast<uint32_t>(positions.size());
    positions.push_back(top);
    auto capBottom = static_cast<uint32_t>(positions.size());
    positions.push_back(bottom);
    // Sides and caps have separate rim vertices, which keeps the edge sharp; only the cap centres
    // are shared. Eight segments give 66 vertices and 32 triangles.
    for (int i = 0; i < segments; ++i) {
        Vec3 p0 = ring(i), p1 = ring(i + 1);
        addQuad(bottom + p0, bottom + p1, top + p1, top + p0);
        auto k = static_cast<uint32_t>(positions.size());
        positions.insert(positions.end(), {top + p0, top + p1, bottom + p0, bottom + p1});
        addTriangle(capTop, k, k + 1);
        // The rim order is reversed here so that the bottom cap faces away from the top one.
        addTriangle(capBottom, k + 3, k + 2);
    }
}

void Geometry::addSphere(Vec3 c, float r, int rings, int segments) {
    auto point = [&](int ringIndex, int seg) {
        float phi = 3.14159265f * static_cast<float>(ringIndex) / static_cast<float>(rings);
        float th = 2.0f * 3.14159265f * static_cast<float>(seg) / static_cast<float>(segments);
        return c + Vec3{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)} * r;
    };
    // Ring 0 is the +y pole. In the first and last rows one edge of the quad shrinks to a point,
    // so one of its two triangles has practically no area.
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) addQuad(point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j));
}

}  // namespace qr
