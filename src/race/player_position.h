#pragma once
// The five position numbers on the race screen: each frame the player and each opponent move one
// place toward the order their waypoint counts suggest. Display only.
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

protected:
    void onFrame() override;
};

}  // namespace qr
