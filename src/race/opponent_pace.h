#pragma once
// Opponents that trail the player push harder, each by its own skill's catch-up: the further
// behind along the track, the more of its top speed and grip it uses, up to its limit. Opponents
// ahead of the player drive their own race.
#include <vector>

#include "platform/core/component.h"

namespace qr {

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
    float metresPerWaypoint_ = 0;
};

}  // namespace qr
