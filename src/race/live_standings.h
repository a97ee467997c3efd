#pragma once
// The five position badges on the race screen: every frame the racers taking part are ranked
// 1..N (race_standings.h), and each racer's badge shows its place and moves to that row, the
// leader's on top; a racer not taking part shows "-". Display only.
#include <array>

#include "platform/core/component.h"

namespace qr {

class WaypointTracker;
class Label;
class UiRect;

class LiveStandings : public Component {
    QR_COMPONENT(LiveStandings)
public:
    // In racer order: the player, opponents 1 to 4.
    struct Racer {
        WaypointTracker* tracker = nullptr;
        int place = 0;
        Label* placeLabel = nullptr;
        UiRect* badge = nullptr;  // moved to the row of its place
    };
    std::array<Racer, 5> racers;
    // Where the badge of place p sits: firstRowY + rowStep * (p - 1).
    float firstRowY = 0, rowStep = 0;

    std::array<const WaypointTracker*, 5> trackers() const;

protected:
    void onFrame() override;
};

}  // namespace qr
