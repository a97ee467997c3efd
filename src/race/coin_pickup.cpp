/*
 * Deactivates the coin when a computer-driven bike leaves its trigger.
 */
#include "race/coin_pickup.h"

#include "platform/core/scene_object.h"
#include "platform/vehicle/computer_driver.h"

namespace qr {

QR_DESCRIBE(CoinPickup) {}

void CoinPickup::onTriggerEnd(SceneObject& other) {
    // A bike may carry a driver that is not running, so finding one is not enough.
    if (const ComputerDriver* driver = other.find<ComputerDriver>(); driver && driver->isRunning())
        object().setActive(false);
}

}  // namespace qr
