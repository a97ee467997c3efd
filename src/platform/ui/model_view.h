#pragma once
// A component that the renderer draws as a 3D model. On an object with a screen rectangle the
// layout shows it there, turning, as a model view (the shop's bike on display); elsewhere it is part
// of the world.
#include "platform/core/component.h"

namespace qr {

class ModelView : public Component {
    QR_COMPONENT(ModelView)
};

}  // namespace qr
