#pragma once
// Switches its own object off a set number of seconds after it first runs, once in its lifetime.
#include "platform/core/component.h"

namespace qr {

class TimedSwitchOff : public Component {
    QR_COMPONENT(TimedSwitchOff)
public:
    int seconds = 4;
    void switchOff();

protected:
    void onFirstRun() override;
};

}  // namespace qr
