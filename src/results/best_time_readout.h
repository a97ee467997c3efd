#pragma once
// On the results: the level's best time ("BEST 01:23:45") and "NEW BEST" when the race just
// run set it. Levels whose kind keeps no bests, or with none kept yet, show neither.
#include "platform/core/component.h"

namespace qr {

class Label;

class BestTimeReadout : public Component {
    QR_COMPONENT(BestTimeReadout)
public:
    Label* bestLabel = nullptr;
    SceneObject* newBestBadge = nullptr;

    static constexpr const char* kNewBest = "NEW BEST";

protected:
    void onCreate() override;
};

}  // namespace qr
