#pragma once
// On a coin of the track: a bike that a computer driver is driving takes the coin away as it
// leaves it. The player's own bike collects coins as it touches them (Player).
#include "platform/core/component.h"

namespace qr {

class CoinPickup : public Component {
    QR_COMPONENT(CoinPickup)

protected:
    void onTriggerEnd(SceneObject& other) override;
};

}  // namespace qr
