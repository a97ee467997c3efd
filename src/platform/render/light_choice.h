#pragma once
// What each draw call is lit by, chosen on the CPU so that a surface's shading costs the same
// however many lamps and headlights the scene has: at most kMaxLightsPerDraw lights whose reach
// touches the drawn thing's bounding sphere, the most important first.
#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mat4.h"

namespace qr {

inline constexpr int kMaxLightsPerDraw = 4;

struct PointLight {
    Vec3 position;
    float range;  // metres; no light beyond
};

struct ChosenLights {
    std::array<int, kMaxLightsPerDraw> index{};
    int count = 0;
};

// lights: in order of importance (nearest the eye first).
ChosenLights chooseLights(const std::vector<PointLight>& lights, Vec3 centre, float radius);

// The six planes of a view-projection's volume, for culling bounding spheres.
class ViewVolume {
public:
    explicit ViewVolume(const Mat4& viewProj);
    bool touches(Vec3 centre, float radius) const;

private:
    std::array<std::array<float, 4>, 6> planes_;
};

}  // namespace qr
