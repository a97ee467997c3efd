#pragma once
// A point of view: its object's position, looking along the object's forward axis. The first
// running camera of a scene is where the renderer draws from and where the audio hears from; a rig
// that moves a camera (the chase camera) derives from it.
#include "platform/core/component.h"

namespace qr {

class Camera : public Component {
    QR_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // degrees, top to bottom of the picture
};

// The scene's first running camera, or null when none runs (the menus).
Camera* runningCamera(const Scene& scene);

}  // namespace qr
