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
    WaypointTracker* playerTracker = nullptr;
    WaypointTracker *opponentTracker1 = nullptr, *opponentTracker2 = nullptr, *opponentTracker3 = nullptr,
                    *opponentTracker4 = nullptr;
    int opponentPlace1 = 0, opponentPlace2 = 0, opponentPlace3 = 0, opponentPlace4 = 0;
    int playerPlace = 0;
    Label *opponentPlaceLabel1 = nullptr, *opponentPlaceLabel2 = nullptr, *opponentPlaceLabel3 = nullptr,
          *opponentPlaceLabel4 = nullptr;
    Label* playerPlaceLabel = nullptr;

    // In racer order: the player, opponents 1 to 4.
    std::array<const WaypointTracker*, 5> trackers() const {
        return {playerTracker, opponentTracker1, opponentTracker2, opponentTracker3, opponentTracker4};
    }

protected:
    void onFrame() override;
};

}  // namespace qr
