#include "race/opponent_spawn.h"

#include "platform/core/scene_object.h"
#include "platform/vehicle/computer_driver.h"

namespace qr {

QR_DESCRIBE_AS(OpponentSpawn, "SpawnAI") {
    c.field("Vehicle", &OpponentSpawn::Vehicle).field("CurrentWayPointNumber", &OpponentSpawn::firstWaypoint);
}

void OpponentSpawn::onCreate() {
    if (!Vehicle) return;
    Vehicle->setPosition(object().position());
    Vehicle->setRotation(object().rotation());
    if (auto* driver = Vehicle->find<ComputerDriver>()) driver->currentWaypoint = firstWaypoint;
}

}  // namespace qr
