#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace qr {

namespace {
constexpr float kClearance = 0.3f;  // kept between the camera and a wall in front of it
constexpr float kNearest = 0.5f;    // never closer to the rider than this
}  // namespace

QR_DESCRIBE(ChaseCamera) {
    c.field("target", &ChaseCamera::target).field("distance", &ChaseCamera::distance).field("height", &ChaseCamera::height);
}

void ChaseCamera::onLateFrame() {
    if ((!target || !target->activeInScene()) && !targetTag.empty()) target = scene().findActiveByTag(targetTag);
    if (!target) return;
    Vec3 flatForward = target->forward();
    flatForward.y = 0;
    flatForward = flatForward.lengthSquared() > 1e-6f ? flatForward.normalized() : kForward;
    Vec3 wanted = target->position() - flatForward * distance + kUp * height;
    float dt = engine().time().deltaTime;
    float k = 1.0f - std::exp(-smoothing * dt);
    Vec3 pos = lerp(object().position(), wanted, k);
    const Vec3 pivot = target->position() + kUp * 1.0f;
    if (obstacleLayers != 0)
        if (const PhysicsWorld* world = scene().system<PhysicsWorld>()) {
            const Vec3 back = pos - pivot;
            const float reach = back.length();
            if (reach > 0.1f) {
                const Vec3 dir = back / reach;
                // Trigger volumes (gates, pickups) are looked through: cast on from just past them.
                float from = 0;
                RayHit hit;
                for (int tries = 0; tries < 4 && world->raycast(pivot + dir * from, dir, reach - from, obstacleLayers, hit);
                     ++tries) {
                    if (!hit.isTrigger) {
                        pos = pivot + dir * std::max(kNearest, from + hit.distance - kClearance);
                        break;
                    }
                    from += hit.distance + 0.01f;
                }
            }
        }
    object().setPosition(pos);
    Vec3 look = (pivot - pos).normalized();
    float yaw = std::atan2(look.x, look.z) / kDegToRad;
    float pitch = -std::asin(std::clamp(look.y, -1.0f, 1.0f)) / kDegToRad;
    object().setRotation(Quat::fromEuler(pitch, yaw, 0));
}

}  // namespace qr
