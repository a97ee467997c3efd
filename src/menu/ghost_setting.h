#pragma once
// The settings screen's ghost switch: "Ghosts: On" (the player's best rides along in Time Trial
// and Classic races) or "Ghosts: Off". Two buttons in one place; the one shown is the state.
#include "platform/core/component.h"

namespace qr {

class GhostSetting : public Component {
    QR_COMPONENT(GhostSetting)
public:
    SceneObject* onButton = nullptr;
    SceneObject* offButton = nullptr;

    void flip();

protected:
    void onEnable() override;

private:
    void showState();
};

}  // namespace qr
