#pragma once
// Opponents that trail the player push harder, each by its own skill's catch-up: the further
// behind along the track, the more of its top speed and grip it uses, up to its limit. Opponents
// ahead of the player drive their own race.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace qr {

class ComputerDriver;
class WaypointTracker;

class OpponentPace : public Component {
    QR_COMPONENT(OpponentPace)
public:
    WaypointTracker* player = nullptr;
    std::vector<WaypointTracker*> opponents;

    // Metres along the track that the player is ahead of `racer` (negative: behind), from the
    // waypoints each has passed and how far each is on its way to its next one.
    float gapMetres(const WaypointTracker& racer);

protected:
    void onPhysicsStep() override;

private:
    float progress(const WaypointTracker& racer) const;  // in waypoints
    float metresPerWaypoint();
    ComputerDriver* driverOf(size_t k);
    float metresPerWaypoint_ = 0;
    // Each opponent's driver as last found, beside the tracker it was found on: components are
    // only ever added after the others, so a driver once found stays the first one.
    std::vector<std::pair<const WaypointTracker*, ComputerDriver*>> drivers_;
};

}  // namespace qr
