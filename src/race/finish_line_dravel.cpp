/*
 * Keeps one race clock and gives each racer a place and time at its first valid crossing. The
 * stored times are cleared at the first run, the clock then advances per frame, and trigger
 * contacts go through arrive, which tests the crossing before it saves anything.
 */
#include "race/finish_line_dravel.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/key_store.h"
#include "race/checkpoint_dravel.h"
#include "race/lap_rules.h"
#include "race/pause.h"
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
    // Clearing the times here keeps a racer that never finishes from showing a time saved earlier.
    KeyStore& store = engine().store();
    for (const RacerKeys& r : kRacerKeys) store.setFloat(r.timeKey, 0.0f);
}

void FinishLine_Dravel::onFrame() {
    // Racing time only: not while the first race's instructions hold the start.
    const Pause* pause = scene().first<Pause>();
    // Without a Pause in the scene nothing can hold the start, so the clock runs.
    if (!pause || !pause->waitingForPlayer()) totalTime += engine().time().deltaTime;
}

bool FinishLine_Dravel::arrive(const SceneObject& racer) {
    const int k = racerIndex(racer.tag());
    if (k < 0) return false;
    const size_t index = static_cast<size_t>(k);
    // A finished racer returns here, so crossing again keeps its first place and time.
    if (places_[index] > 0) return true;
    if (raceDecided(scene()) || !drivingThrough(object(), racer)) return false;
    if (lastCheckpoint && !lastCheckpoint->recorded(index)) return false;
    // Each racer's arrival flag is named one place off from its tag: Car1 is the player's.
    bool* flags[] = {&Car1, &Car2, &Car3, &Car4, &Car5};
    *flags[index] = true;
    // Counting up first makes the winner 1, which leaves 0 to mean not finished.
    places_[index] = ++i;
    engine().store().setInt(kRacerKeys[index].positionKey, i);
    engine().store().setFloat(kRacerKeys[index].timeKey, totalTime);
    return true;
}

void FinishLine_Dravel::onTriggerBegin(SceneObject& other) { arrive(other); }

}  // namespace qr
