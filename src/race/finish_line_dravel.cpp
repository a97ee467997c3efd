#include "race/finish_line_dravel.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/key_store.h"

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
    for (const char* key : {"playertime", "a1", "a2", "a3", "a4"}) store.setFloat(key, 0.0f);
}

void FinishLine_Dravel::onFrame() { totalTime += engine().time().deltaTime; }

void FinishLine_Dravel::record(bool& flag, const char* positionKey, const char* timeKey) {
    flag = true;
    ++i;
    engine().store().setInt(positionKey, i);
    engine().store().setFloat(timeKey, totalTime);
}

void FinishLine_Dravel::onTriggerBegin(SceneObject& other) {
    const std::string& tag = other.tag();
    if (tag == "Player" && !Car1) record(Car1, "PlayerPosition", "playertime");
    if (tag == "AI1" && !Car2) record(Car2, "A1Position", "a1");
    if (tag == "AI2" && !Car3) record(Car3, "A2Position", "a2");
    if (tag == "AI3" && !Car4) record(Car4, "A3Position", "a3");
    if (tag == "AI4" && !Car5) record(Car5, "A4Position", "a4");
}

}  // namespace qr
