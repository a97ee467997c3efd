#pragma once
// Switches its own object off `time` seconds after it first runs, once in its lifetime.
#include "platform/core/component.h"

namespace qr {

class TimedSwitchOff : public Component {
    QR_COMPONENT(TimedSwitchOff)
public:
    int time = 4;
    void switchOff();

protected:
    void onFirstRun() override;
};

}  // namespace qr
