#pragma once
// Names the race screen's plain controls so that scripts and tests can press them as a player
// would; it has no behaviour of its own.
#include "platform/core/component.h"

namespace qr {

class RaceControls : public Component {
    QR_COMPONENT(RaceControls)
public:
    SceneObject* PauseBtn = nullptr;
    SceneObject* ResumeBtn = nullptr;
    SceneObject* RestartBtn = nullptr;
    SceneObject* MenuBtn = nullptr;
    SceneObject* ControlsBtn = nullptr;
    SceneObject* MirrorBtn = nullptr;
    SceneObject* InstructionCloseBtn = nullptr;
};

}  // namespace qr
