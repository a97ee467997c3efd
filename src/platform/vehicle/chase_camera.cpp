#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace qr {

namespace {
constexpr float kClimbStepDegrees = 15.0f;  // each try over a wall that is too near looks down more steeply
constexpr float kHighestDegrees = 85.0f;
}  // namespace

QR_DESCRIBE(ChaseCamera) {
    c.field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("lookBack", &ChaseCamera::lookBack);
}

Vec3 ChaseCamera::pivot() const { return target ? target->position() + kUp * pivotHeight : object().position(); }

// Swept as a ball from the rider out to `pos`: it stops in front of the first wall. Too near, it
// tries again from higher up on the same side, and in the end looks straight down from above.
Vec3 ChaseCamera::clearOfWalls(const PhysicsWorld& world, Vec3 from, Vec3 pos) const {
    const Vec3 back = pos - from;
    const float reach = back.length();
    if (reach < 1e-3f) return pos;
    Vec3 flatBack{back.x, 0, back.z};
    const float flatLength = flatBack.length();
    flatBack = flatLength > 1e-3f ? flatBack / flatLength : -kForward;
    for (float elevation = std::atan2(back.y, flatLength) / kDegToRad; elevation <= kHighestDegrees;
         elevation += kClimbStepDegrees) {
        const float a = elevation * kDegToRad;
        const Vec3 dir = flatBack * std::cos(a) + kUp * std::sin(a);
        RayHit hit;
        const float got = world.sphereCast(from, dir, reach, radius, obstacleLayers, hit) ? hit.distance : reach;
        if (got >= minDistance) return from + dir * got;
    }
    return from + kUp * minDistance;
}

void ChaseCamera::onLateFrame() {
    if ((!target || !target->activeInScene()) && !targetTag.empty()) target = scene().findActiveByTag(targetTag);
    if (!target) return;
    Vec3 flatForward = target->forward();
    flatForward.y = 0;
    flatForward = flatForward.lengthSquared() > 1e-6f ? flatForward.normalized() : kForward;
    const Vec3 side = lookBack ? flatForward : flatForward * -1.0f;
    const Vec3 wanted = target->position() + side * distance + kUp * height;
    // A switch of view cuts straight to it rather than sweeping through the rider.
    Vec3 pos = wanted;
    if (placed_ && lookBack == lookedBack_) {
        const float k = 1.0f - std::exp(-smoothing * engine().time().deltaTime);
        pos = lerp(object().position(), wanted, k);
    }
    placed_ = true;
    lookedBack_ = lookBack;
    const Vec3 centre = pivot();
    // Lagging round a sharp turn it would cut past the rider: it keeps its distance.
    const Vec3 out = pos - centre;
    if (out.length() < minDistance) {
        const Vec3 away = out.lengthSquared() > 1e-6f ? out.normalized() : (side + kUp).normalized();
        pos = centre + away * minDistance;
    }
    if (obstacleLayers != 0)
        if (const PhysicsWorld* world = scene().system<PhysicsWorld>()) pos = clearOfWalls(*world, centre, pos);
    object().setPosition(pos);
    const Vec3 look = (centre - pos).normalized();
    const bool straightDown = look.x * look.x + look.z * look.z < 1e-6f;
    const float yaw =
        straightDown ? std::atan2(flatForward.x, flatForward.z) / kDegToRad : std::atan2(look.x, look.z) / kDegToRad;
    const float pitch = -std::asin(std::clamp(look.y, -1.0f, 1.0f)) / kDegToRad;
    object().setRotation(Quat::fromEuler(pitch, yaw, 0));
}

}  // namespace qr
