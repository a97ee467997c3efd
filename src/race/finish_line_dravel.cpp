#include "race/finish_line_dravel.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/key_store.h"
#include "state/racers.h"

namespace qr {

QR_DESCRIBE(FinishLine_Dravel) {
    c.field("Car1", &FinishLine_Dravel::Car1)
        .field("Car2", &FinishLine_Dravel::Car2)
        .field("Car3", &FinishLine_Dravel::Car3)
        .field("Car4", &FinishLine_Dravel::Car4)
        .field("Car5", &FinishLine_Dravel::Car5)
        .field("i", &FinishLine_Dravel::i)
        .field("totalTime", &FinishLine_Dravel::totalTime);
}

void FinishLine_Dravel::onFirstRun() {
    KeyStore& store = engine().store();
    for (const RacerKeys& r : kRacerKeys) store.setFloat(r.timeKey, 0.0f);
}

void FinishLine_Dravel::onFrame() { totalTime += engine().time().deltaTime; }

void FinishLine_Dravel::record(bool& flag, const char* positionKey, const char* timeKey) {
    flag = true;
    ++i;
    engine().store().setInt(positionKey, i);
    engine().store().setFloat(timeKey, totalTime);
}

void FinishLine_Dravel::onTriggerBegin(SceneObject& other) {
    // Each racer's arrival flag is named one place off from its tag: Car1 is the player's.
    bool* flags[] = {&Car1, &Car2, &Car3, &Car4, &Car5};
    for (size_t k = 0; k < kRacerKeys.size(); ++k)
        if (other.tag() == kRacerKeys[k].tag && !*flags[k]) record(*flags[k], kRacerKeys[k].positionKey, kRacerKeys[k].timeKey);
}

}  // namespace qr
