/*
 * Measures how far each opponent trails the player along the track and turns that into a pace
 * boost on its computer driver at every physics step. Progress is counted in waypoints, with a
 * fraction for the current leg, and scaled to metres by the track's average leg.
 */
#include "race/opponent_pace.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/waypoint_container.h"
#include "race/waypoint_tracker.h"

namespace qr {

QR_DESCRIBE(OpponentPace) { c.field("player", &OpponentPace::player).field("opponents", &OpponentPace::opponents); }

// With 7 waypoints passed, a leg of 20 m and 5 m left to the pass radius, progress is 7.75.
// Without waypoints just the whole count is used.
float OpponentPace::progress(const WaypointTracker& racer) const {
    const WaypointContainer* w = racer.waypointsContainer;
    if (!w || w->count() == 0) return static_cast<float>(racer.waypointsPassed);
    const Vec3 next = w->position(racer.currentWaypoint), last = w->position(racer.currentWaypoint - 1);
    // At least 1 m, so two waypoints on one spot do not cause a division by zero.
    const float leg = std::max(1.0f, distance(next, last));
    // A waypoint counts as passed this far off, so the way to the next one ends there.
    const float left =
        std::max(0.0f, distance(racer.object().position(), next) - static_cast<float>(racer.nextWaypointPassRadius));
    return static_cast<float>(racer.waypointsPassed) + std::clamp(1.0f - left / leg, 0.0f, 1.0f);
}

float OpponentPace::metresPerWaypoint() {
    const WaypointContainer* w = player ? player->waypointsContainer : nullptr;
    // Worked out once and kept; until the player has waypoints it stays 0, which makes every gap
    // 0.
    if (metresPerWaypoint_ > 0 || !w || w->count() == 0) return metresPerWaypoint_;
    float lap = 0;
    for (int i = 0; i < w->count(); ++i) lap += distance(w->position(i), w->position(i + 1));
    metresPerWaypoint_ = lap / static_cast<float>(w->count());
    return metresPerWaypoint_;
}

float OpponentPace::gapMetres(const WaypointTracker& racer) {
    if (!player) return 0;
    return (progress(*player) - progress(racer)) * metresPerWaypoint();
}

ComputerDriver* OpponentPace::driverOf(size_t k) {
    if (drivers_.size() != opponents.size()) drivers_.assign(opponents.size(), {nullptr, nullptr});
    auto& [tracker, driver] = drivers_[k];
    // Looked up again when the slot's tracker changes, or while no driver has been found.
    if (tracker != opponents[k] || !driver) {
        tracker = opponents[k];
        driver = opponents[k]->object().find<ComputerDriver>();
    }
    return driver;
}

void OpponentPace::onPhysicsStep() {
    for (size_t k = 0; k < opponents.size(); ++k) {
        WaypointTracker* racer = opponents[k];
        if (!racer || !racer->object().activeInScene()) continue;
        ComputerDriver* driver = driverOf(k);
        if (!driver) continue;
        const DriverSkill& s = driver->skill;
        const float behind = player && player->object().activeInScene() ? gapMetres(*racer) : 0.0f;
        // With catchUpFrom 10, catchUpPerMetre 0.01 and catchUpMax 0.15, trailing by 20 m gives
        // 0.1 and by 30 m the limit of 0.15.
        driver->paceBoost = std::clamp((behind - s.catchUpFrom) * s.catchUpPerMetre, 0.0f, s.catchUpMax);
    }
}

}  // namespace qr
