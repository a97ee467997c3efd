#pragma once
// On the player's quad bike: writes the race's counters to the saved keys as they change, for
// the results screen's score. The drifts are the skid-mark chains laid in the race (`skid`), the
// nitro bursts this bike's own (`nos`); a race that has none leaves the keys as they were.
#include "platform/core/component.h"

namespace qr {

class VehicleController;

class RaceCounters : public Component {
    QR_COMPONENT(RaceCounters)

protected:
    void onCreate() override;
    void onFrame() override;

private:
    const VehicleController* bike_ = nullptr;
    int drifts_ = 0, bursts_ = 0;  // as last written
};

}  // namespace qr
