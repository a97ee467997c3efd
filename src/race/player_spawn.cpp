/*
 * Reads the saved quad index on creation, then activates that entry and gives it this object's
 * position and rotation.
 */
#include "race/player_spawn.h"

#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "state/keys.h"

namespace qr {

QR_DESCRIBE_AS(PlayerSpawn, "SpawnTruck") { c.field("Truck", &PlayerSpawn::playerQuads); }

void PlayerSpawn::onCreate() {
    int i = engine().store().getInt(saved::kPlayerQuad);
    // An index outside the list or an empty slot changes nothing.
    if (i < 0 || i >= static_cast<int>(playerQuads.size()) || !playerQuads[static_cast<size_t>(i)]) return;
    SceneObject& bike = *playerQuads[static_cast<size_t>(i)];
    bike.setActive(true);
    bike.setPosition(object().position());
    bike.setRotation(object().rotation());
}

}  // namespace qr
