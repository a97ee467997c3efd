#pragma once
// The finish line's trigger: each racer's finishing place and time, saved per racer.
#include "platform/core/component.h"

namespace qr {

class FinishLine_Dravel : public Component {
    QR_COMPONENT(FinishLine_Dravel)
public:
    bool Car1 = false, Car2 = false, Car3 = false, Car4 = false, Car5 = false;
    int i = 0;
    float totalTime = 0;  // game seconds since the line became active

protected:
    void onFirstRun() override;
    void onFrame() override;
    void onTriggerBegin(SceneObject& other) override;

private:
    void record(bool& flag, const char* positionKey, const char* timeKey);
};

}  // namespace qr
