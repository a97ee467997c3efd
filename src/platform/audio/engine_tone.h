#pragma once
// An engine's running note, heard from its object's place while the component runs. Whatever
// drives the engine reports its speed and boost; the note rises with them.
#include <cmath>

#include "platform/core/component.h"

namespace qr {

class EngineTone : public Component {
    QR_COMPONENT(EngineTone)
public:
    float idleHz = 55.0f;
    float hzPerMetrePerSecond = 5.5f;
    float boostRise = 1.15f;  // the note's rise while boosting
    float volume = 0.22f;

    float speed = 0;  // m/s, either way
    bool boosting = false;

    float hz() const { return idleHz + std::abs(speed) * hzPerMetrePerSecond * (boosting ? boostRise : 1.0f); }
};

}  // namespace qr
