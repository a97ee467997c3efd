#pragma once
// The five position numbers on the race screen: every frame the racers taking part are ranked
// 1..N (race_standings.h); a racer not taking part shows "-". Display only.
#include <array>

#include "platform/core/component.h"

namespace qr {

class Dravel_AI;
class Label;

class Player_Position : public Component {
    QR_COMPONENT(Player_Position)
public:
    Dravel_AI* player1 = nullptr;
    Dravel_AI *car1 = nullptr, *car2 = nullptr, *car3 = nullptr, *car4 = nullptr;
    int enemypositionnumber1 = 0, enemypositionnumber2 = 0, enemypositionnumber3 = 0, enemypositionnumber4 = 0;
    int playerpositionnumber = 0;
    Label *emenyposition1 = nullptr, *emenyposition2 = nullptr, *emenyposition3 = nullptr, *emenyposition4 = nullptr;
    Label* playerposition = nullptr;

    // In racer order: the player, opponents 1 to 4.
    std::array<const Dravel_AI*, 5> trackers() const { return {player1, car1, car2, car3, car4}; }

protected:
    void onFrame() override;
};

}  // namespace qr
