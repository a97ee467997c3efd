/*
 * Switches a computer driver on or off on the active player bike. The driver component is added
 * the first time the autopilot is switched on, and later calls reuse it.
 */
#include "race/autopilot.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/waypoint_container.h"
#include "state/keys.h"
#include "state/opponent_skill.h"

namespace qr {

bool setAutopilot(Scene& scene, bool on) {
    SceneObject* bike = scene.findActiveByTag(tags::kPlayer);
    VehicleController* controller = bike ? bike->find<VehicleController>() : nullptr;
    if (!controller) return false;
    ComputerDriver* driver = bike->find<ComputerDriver>();
    const bool fresh = !driver;
    if (fresh) {
        // Nothing drives the bike yet, so off is already met and no driver is added.
        if (!on) return true;
        driver = &bike->add<ComputerDriver>();
        driver->skill = autopilotSkill();
    }
    // Picks the target only on a change from off to on: the bike may have moved far while the
    // driver was off, and a repeated on must not disturb a driver already under way.
    if (on && (fresh || !driver->enabled())) {
        if (!driver->waypointsContainer) driver->waypointsContainer = scene.first<WaypointContainer>(true);
        if (driver->waypointsContainer && driver->waypointsContainer->count() > 0)
            driver->currentWaypoint = driver->waypointsContainer->nextFrom(bike->position());
    }
    driver->setEnabled(on);
    return true;
}

bool autopilotOn(const Scene& scene) {
    SceneObject* bike = scene.findActiveByTag(tags::kPlayer);
    ComputerDriver* driver = bike ? bike->find<ComputerDriver>() : nullptr;
    return driver && driver->isRunning();
}

}  // namespace qr
