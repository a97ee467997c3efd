/*
 * Activates the truck whose index is saved under "player" and puts it at this object's position
 * and rotation; an index outside the list or an empty slot changes nothing.
 */
#include "race/spawn_truck.h"

#include "platform/core/engine.h"
#include "platform/store/key_store.h"

namespace qr {

QR_DESCRIBE(SpawnTruck) { c.field("Truck", &SpawnTruck::Truck); }

void SpawnTruck::onCreate() {
    int i = engine().store().getInt("player");
    if (i < 0 || i >= static_cast<int>(Truck.size()) || !Truck[static_cast<size_t>(i)]) return;
    SceneObject& truck = *Truck[static_cast<size_t>(i)];
    truck.setActive(true);
    truck.setPosition(object().position());
    truck.setRotation(object().rotation());
}

}  // namespace qr
