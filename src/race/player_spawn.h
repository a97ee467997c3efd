#pragma once
// On the player's spawn point: switches on the race's player bike and puts it here.
#include <vector>

#include "platform/core/component.h"

namespace qr {

struct RaceState;

class PlayerSpawn : public Component {
    QR_COMPONENT(PlayerSpawn)
public:
    std::vector<SceneObject*> playerQuads;  // in the order of the vehicle shop
    const RaceState* race = nullptr;        // the bike it switches on; none without a race

protected:
    void onCreate() override;
};

}  // namespace qr
