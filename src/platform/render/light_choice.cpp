/*
 * Decides on the CPU which lights reach a bounding sphere and whether that sphere can be in view.
 * Both tests work on world positions and distances.
 */
#include "platform/render/light_choice.h"

#include <cmath>

namespace qr {

ChosenLights chooseLights(const std::vector<PointLight>& lights, Vec3 centre, float radius) {
    ChosenLights out;
    for (size_t i = 0; i < lights.size() && out.count < kMaxLightsPerDraw; ++i) {
        // Squares are compared to avoid a root. The scan stops at four hits, so the caller's order
        // decides which lights are dropped.
        const float reach = lights[i].range + radius;
        if ((lights[i].position - centre).lengthSquared() < reach * reach)
            out.index[static_cast<size_t>(out.count++)] = static_cast<int>(i);
    }
    return out;
}

ViewVolume::ViewVolume(const Mat4& m) {
    // Each plane is the last row plus or minus one of the first three.
    for (int p = 0; p < 6; ++p) {
        const int row = p / 2;
        const float sign = p % 2 == 0 ? 1.0f : -1.0f;
        std::array<float, 4> plane;
        for (int c = 0; c < 4; ++c) plane[static_cast<size_t>(c)] = m.at(3, c) + sign * m.at(row, c);
        // Dividing by the normal's length turns the plane equation into a distance, which
        // touches() compares with a radius.
        const float len = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        for (float& v : plane) v /= len > 0 ? len : 1.0f;
        planes_[static_cast<size_t>(p)] = plane;
    }
}

bool ViewVolume::touches(Vec3 c, float radius) const {
    for (const auto& p : planes_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

}  // namespace qr
