#pragma once
// An opponent's start slot: puts the vehicle here and tells its computer driver which waypoint
// to head for first.
#include "platform/core/component.h"

namespace qr {

class OpponentSpawn : public Component {
    QR_COMPONENT(OpponentSpawn)
public:
    SceneObject* bike = nullptr;
    int firstWaypoint = 0;

protected:
    void onCreate() override;
};

}  // namespace qr
