#pragma once
// Follows a target object from behind and above; stops following while disabled.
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

protected:
    void onLateFrame() override;
};

}  // namespace qr
