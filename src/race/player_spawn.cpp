/*
 * Switches on the one bike the race names by index and moves it to this object's pose; a missing
 * race, bad index or empty slot changes nothing.
 */
#include "race/player_spawn.h"

#include "platform/core/scene_object.h"
#include "race/race_state.h"

namespace qr {

QR_DESCRIBE_AS(PlayerSpawn, "SpawnTruck") { c.field("Truck", &PlayerSpawn::playerQuads); }

void PlayerSpawn::onCreate() {
    const int i = race ? race->playerBike : -1;
    if (i < 0 || i >= static_cast<int>(playerQuads.size()) || !playerQuads[static_cast<size_t>(i)]) return;
    SceneObject& bike = *playerQuads[static_cast<size_t>(i)];
    bike.setActive(true);
    bike.setPosition(object().position());
    bike.setRotation(object().rotation());
}

}  // namespace qr
