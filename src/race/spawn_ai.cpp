/*
 * On creation, gives the vehicle this object's position and rotation, then sets the first waypoint
 * if it has a ComputerDriver; without a vehicle it does nothing.
 */
#include "race/spawn_ai.h"

#include "platform/core/scene_object.h"
#include "platform/vehicle/computer_driver.h"

namespace qr {

QR_DESCRIBE(SpawnAI) {
    c.field("Vehicle", &SpawnAI::Vehicle).field("CurrentWayPointNumber", &SpawnAI::CurrentWayPointNumber);
}

void SpawnAI::onCreate() {
    if (!Vehicle) return;
    Vehicle->setPosition(object().position());
    Vehicle->setRotation(object().rotation());
    if (auto* driver = Vehicle->find<ComputerDriver>()) driver->currentWaypoint = CurrentWayPointNumber;
}

}  // namespace qr
