#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace qr {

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
    object().setPosition(pos);
    Vec3 look = (target->position() + kUp * 1.0f - pos).normalized();
    float yaw = std::atan2(look.x, look.z) / kDegToRad;
    float pitch = -std::asin(std::clamp(look.y, -1.0f, 1.0f)) / kDegToRad;
    object().setRotation(Quat::fromEuler(pitch, yaw, 0));
}

}  // namespace qr
