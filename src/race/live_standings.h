#pragma once
// The five position numbers on the race screen: every frame the racers taking part are ranked
// 1..N (race_standings.h); a racer not taking part shows "-". Display only.
#include <array>

#include "platform/core/component.h"

namespace qr {

class WaypointTracker;
class Label;

class LiveStandings : public Component {
    QR_COMPONENT(LiveStandings)
public:
    // In racer order: the player, opponents 1 to 4.
    struct Racer {
        WaypointTracker* tracker = nullptr;
        int place = 0;
        Label* placeLabel = nullptr;
    };
    std::array<Racer, 5> racers;

    std::array<const WaypointTracker*, 5> trackers() const;

protected:
    void onFrame() override;
};

}  // namespace qr
