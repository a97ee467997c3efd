#include "race/checkpoint_recorder.h"

#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/store/key_store.h"
#include "platform/ui/widgets.h"
#include "race/checkpoint_banner.h"
#include "race/lap_rules.h"
#include "state/racers.h"

namespace qr {

QR_DESCRIBE_AS(CheckpointRecorder, "Checkpoint_Dravel") {
    c.field("Car1", &CheckpointRecorder::Car1)
        .field("Car2", &CheckpointRecorder::Car2)
        .field("Car3", &CheckpointRecorder::Car3)
        .field("Car4", &CheckpointRecorder::Car4)
        .field("Car5", &CheckpointRecorder::Car5)
        .field("i", &CheckpointRecorder::i)
        .field("CarPosition", &CheckpointRecorder::CarPosition);
}

// The arrival flags are named one place off from the racers: Car1 is the player's.
bool* CheckpointRecorder::flag(size_t racer) {
    bool* flags[] = {&Car1, &Car2, &Car3, &Car4, &Car5};
    return racer < std::size(flags) ? flags[racer] : nullptr;
}

bool CheckpointRecorder::recorded(size_t racer) const { return *const_cast<CheckpointRecorder*>(this)->flag(racer); }

void CheckpointRecorder::showPlace(int place) {
    if (!CarPosition) return;
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, place).ptr;
    CarPosition->text.assign(buf, end);
}

void CheckpointRecorder::onTriggerBegin(SceneObject& other) {
    const int k = racerIndex(other.tag());
    if (k < 0) return;
    const size_t racer = static_cast<size_t>(k);
    bool& seen = *flag(racer);
    if (seen || raceDecided(scene()) || !drivingThrough(object(), other)) return;
    if (previous && !previous->recorded(racer)) return;
    seen = true;
    ++i;
    engine().store().setInt(kRacerKeys[racer].positionKey, i);
    if (racer == 0) {
        showPlace(i);
        if (banner) banner->show(i);
    } else if (i == 4 && !Car1) {
        // Four opponents ahead: the player can be nothing better than fifth.
        showPlace(5);
    }
}

}  // namespace qr
