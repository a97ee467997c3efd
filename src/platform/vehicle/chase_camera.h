#pragma once
// Follows a target object from behind and above; stops following while disabled.
//
// It never comes nearer to the rider than `minDistance`, and never into a wall: a wall between it
// and the rider brings it in front of the wall, and where that would be too close it rises over
// the rider instead. `lookBack` is the mirror view: from in front of the target, looking back.
#include <cstdint>
#include <string>

#include "platform/core/camera.h"
#include "platform/core/math.h"

namespace qr {

class PhysicsWorld;

class ChaseCamera : public Camera {
    QR_COMPONENT(ChaseCamera)
public:
    SceneObject* target = nullptr;
    // When no target is set (or it is switched off), follow the active object with this tag.
    std::string targetTag;
    float distance = 7.0f, height = 3.0f, smoothing = 6.0f;
    // Metres above the target's origin that the camera looks at: the rider.
    float pivotHeight = 1.0f;
    // From that point: outside the bike and its rider.
    float minDistance = 2.4f;
    // Kept clear of walls all round, wide enough for the corners of the picture's nearest plane.
    float radius = 0.45f;
    bool lookBack = false;
    // Solid colliders on these physics layers come between the camera and its target's view: the
    // camera moves in front of them instead of looking through a wall. 0: no test.
    uint32_t obstacleLayers = 0;

    Vec3 pivot() const;

protected:
    void onLateFrame() override;

private:
    Vec3 clearOfWalls(const PhysicsWorld& world, Vec3 pivot, Vec3 pos) const;
    bool lookedBack_ = false;
    bool placed_ = false;
};

}  // namespace qr
