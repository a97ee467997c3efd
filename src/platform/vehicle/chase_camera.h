#pragma once
// Follows a target object from behind and above; stops following while disabled.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qr {

class ChaseCamera : public Component {
    QR_COMPONENT(ChaseCamera)
public:
    SceneObject* target = nullptr;
    // When no target is set (or it is switched off), follow the active object with this tag.
    std::string targetTag;
    float distance = 7.0f, height = 3.0f, smoothing = 6.0f;
    float fieldOfView = 60.0f;
    // Solid colliders on these physics layers come between the camera and its target's view: the
    // camera moves in front of them instead of looking through a wall. 0: no test.
    uint32_t obstacleLayers = 0;

protected:
    void onLateFrame() override;
};

}  // namespace qr
