#pragma once
// On the player's spawn point: switches on the quad bike chosen in the menu and puts it here.
#include <vector>

#include "platform/core/component.h"

namespace qr {

class PlayerSpawn : public Component {
    QR_COMPONENT(PlayerSpawn)
public:
    std::vector<SceneObject*> playerQuads;  // in the order of the vehicle shop

protected:
    void onCreate() override;
};

}  // namespace qr
