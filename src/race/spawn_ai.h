#pragma once
// An opponent's start slot: puts the vehicle here and tells its computer driver which waypoint
// to head for first.
#include "platform/core/component.h"

namespace qr {

class SpawnAI : public Component {
    QR_COMPONENT(SpawnAI)
public:
    SceneObject* Vehicle = nullptr;
    int CurrentWayPointNumber = 0;

protected:
    void onCreate() override;
};

}  // namespace qr
