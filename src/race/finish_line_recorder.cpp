/*
 * Keeps the race clock and turns contacts with the line into finishing places and times.
 * onFirstRun() zeroes the saved times, onFrame() advances totalTime, and arrive() checks a racer,
 * gives it the next place and saves place and time together.
 */
#include "race/finish_line_recorder.h"

#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/core/scene_object.h"
#include "race/checkpoint_recorder.h"
#include "race/lap_rules.h"
#include "race/race_state.h"
#include "state/keys.h"

namespace qr {

QR_DESCRIBE_AS(FinishLineRecorder, "FinishLine_Dravel") {
    c.field("Car1", &FinishLineRecorder::arrived, 0)
        .field("Car2", &FinishLineRecorder::arrived, 1)
        .field("Car3", &FinishLineRecorder::arrived, 2)
        .field("Car4", &FinishLineRecorder::arrived, 3)
        .field("Car5", &FinishLineRecorder::arrived, 4)
        .field("i", &FinishLineRecorder::arrivals)
        .field("totalTime", &FinishLineRecorder::totalTime);
}

void FinishLineRecorder::onFirstRun() {
    KeyStore& store = engine().store();
    for (size_t k = 0; k < kRacerKeys.size(); ++k) recordTime(store, race, k, 0.0f);
}

void FinishLineRecorder::onFrame() {
    // Racing time only: not while the first race's instructions hold the start.
    if (!race || !race->holdingStart) totalTime += engine().time().deltaTime;
}

bool FinishLineRecorder::arrive(const SceneObject& racer) {
    const int k = racerIndex(racer.tag());
    if (k < 0) return false;
    const size_t index = static_cast<size_t>(k);
    // Asked before the other checks, so a racer that has finished still gets true after the race
    // is decided or when it touches the line in the wrong direction.
    if (places_[index] > 0) return true;
    if ((race && race->decided()) || !drivingThrough(object(), racer)) return false;
    if (lastCheckpoint && !lastCheckpoint->recorded(index)) return false;
    arrived[index] = true;
    // Counted up first: with two racers in, the next gets place 3, and 0 stays free to mean not
    // finished.
    places_[index] = ++arrivals;
    recordPlace(engine().store(), race, index, arrivals);
    recordTime(engine().store(), race, index, totalTime);
    return true;
}

void FinishLineRecorder::onTriggerBegin(SceneObject& other) { arrive(other); }

}  // namespace qr
