/*
 * Registers the camera's field of view by name and finds the first running camera in a scene.
 */
#include "platform/core/camera.h"

#include "platform/core/scene.h"

namespace qr {

QR_DESCRIBE(Camera) { c.field("fieldOfView", &Camera::fieldOfView); }

Camera* runningCamera(const Scene& scene) {
    for (Camera* c : scene.all<Camera>())
        if (c->isRunning()) return c;
    return nullptr;
}

}  // namespace qr
