/*
 * Ranks racers by the order in which they enter a trigger. One counter serves the player and the
 * opponents, and a flag per racer lets each count once. Each arrival is saved under the racer's
 * own key, and the label changes when the player's place is known.
 */
#include "race/checkpoint_dravel.h"

#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/key_store.h"
#include "platform/ui/widgets.h"
#include "state/racers.h"

namespace qr {

QR_DESCRIBE(Checkpoint_Dravel) {
    c.field("Car1", &Checkpoint_Dravel::Car1)
        .field("Car2", &Checkpoint_Dravel::Car2)
        .field("Car3", &Checkpoint_Dravel::Car3)
        .field("Car4", &Checkpoint_Dravel::Car4)
        .field("Car5", &Checkpoint_Dravel::Car5)
        .field("i", &Checkpoint_Dravel::i)
        .field("CarPosition", &Checkpoint_Dravel::CarPosition);
}

void Checkpoint_Dravel::showPlace(int place) {
    if (!CarPosition) return;
    char buf[16];
    // to_chars writes no terminating zero, so the text is taken up to the returned end. Sixteen
    // characters hold any 32-bit int.
    auto end = std::to_chars(buf, buf + sizeof buf, place).ptr;
    CarPosition->text.assign(buf, end);
}

void Checkpoint_Dravel::recordOpponent(bool& flag, const char* positionKey) {
    flag = true;
    ++i;
    engine().store().setInt(positionKey, i);
    // Four opponents ahead: the player can be nothing better than fifth.
    if (i == 4 && !Car1) showPlace(5);
}

void Checkpoint_Dravel::onTriggerBegin(SceneObject& other) {
    const std::string& tag = other.tag();
    if (tag == kRacerKeys[0].tag && !Car1) {
        Car1 = true;
        ++i;
        showPlace(i);
        engine().store().setInt(kRacerKeys[0].positionKey, i);
    }
    // The opponents' flags are named one place off from their tags: Car2 is "AI1"'s.
    bool* flags[] = {&Car2, &Car3, &Car4, &Car5};
    // Entry 0 is the player, handled above, so racer k uses flags[k - 1]. With four flags,
    // kRacerKeys may hold at most five entries.
    for (size_t k = 1; k < kRacerKeys.size(); ++k)
        if (tag == kRacerKeys[k].tag && !*flags[k - 1]) recordOpponent(*flags[k - 1], kRacerKeys[k].positionKey);
}

}  // namespace qr
