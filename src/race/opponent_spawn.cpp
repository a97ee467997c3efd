/*
 * On creation, moves the linked vehicle to this object's position and rotation, then sets its
 * driver's first waypoint; without a vehicle it does nothing.
 */
#include "race/opponent_spawn.h"

#include "platform/core/scene_object.h"
#include "platform/vehicle/computer_driver.h"

namespace qr {

QR_DESCRIBE_AS(OpponentSpawn, "SpawnAI") {
    c.field("Vehicle", &OpponentSpawn::bike).field("CurrentWayPointNumber", &OpponentSpawn::firstWaypoint);
}

void OpponentSpawn::onCreate() {
    if (!bike) return;
    bike->setPosition(object().position());
    bike->setRotation(object().rotation());
    if (auto* driver = bike->find<ComputerDriver>()) driver->currentWaypoint = firstWaypoint;
}

}  // namespace qr
