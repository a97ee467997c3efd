#pragma once
// Names the race screen's plain controls so that scripts and tests can press them as a player
// would; it has no behaviour of its own.
#include "platform/core/component.h"

namespace qr {

class RaceControls : public Component {
    QR_COMPONENT(RaceControls)
public:
    SceneObject* pauseButton = nullptr;
    SceneObject* resumeButton = nullptr;
    SceneObject* restartButton = nullptr;
    SceneObject* menuButton = nullptr;
    SceneObject* layoutButton = nullptr;
    SceneObject* mirrorButton = nullptr;
    SceneObject* instructionCloseButton = nullptr;
};

}  // namespace qr
