/*
 * Records the order in which racers pass one checkpoint. A trigger contact is matched to a racer
 * by tag, checked and then counted, and the count at that moment is the racer's place. The arrived
 * flags feed recorded(), which a following checkpoint and the finish line ask, so a racer who
 * misses one checkpoint is refused at the next.
 */
#include "race/checkpoint_recorder.h"

#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/key_store.h"
#include "platform/core/scene_object.h"
#include "platform/ui/widgets.h"
#include "race/best_run.h"
#include "race/checkpoint_banner.h"
#include "race/finish_line_recorder.h"
#include "race/lap_rules.h"
#include "race/race_standings.h"
#include "race/race_state.h"
#include "state/keys.h"

namespace qr {

QR_DESCRIBE_AS(CheckpointRecorder, "Checkpoint_Dravel") {
    c.field("Car1", &CheckpointRecorder::arrived, 0)
        .field("Car2", &CheckpointRecorder::arrived, 1)
        .field("Car3", &CheckpointRecorder::arrived, 2)
        .field("Car4", &CheckpointRecorder::arrived, 3)
        .field("Car5", &CheckpointRecorder::arrived, 4)
        .field("i", &CheckpointRecorder::arrivals)
        .field("CarPosition", &CheckpointRecorder::placeLabel);
}

bool CheckpointRecorder::recorded(size_t racer) const { return racer < arrived.size() && arrived[racer]; }

void CheckpointRecorder::showPlace(int place) {
    if (!placeLabel) return;
    // Room for any int; to_chars writes no terminator, so the text is taken up to the returned
    // end.
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, place).ptr;
    placeLabel->text.assign(buf, end);
}

std::optional<float> CheckpointRecorder::splitAgainstBest() {
    BestRun* run = bestRunOf(scene());
    const FinishLineRecorder* line = activeFinishLine(scene());
    if (!run || !line) return std::nullopt;
    // The finish line's totalTime is the clock here, so splits and saved finishing times share one
    // scale.
    return run->passCheckpoint(line->totalTime);
}

void CheckpointRecorder::onTriggerBegin(SceneObject& other) {
    const int k = racerIndex(other.tag());
    if (k < 0) return;
    const size_t racer = static_cast<size_t>(k);
    if (arrived[racer] || (race && race->decided()) || !drivingThrough(object(), other)) return;
    if (previous && !previous->recorded(racer)) return;
    // Set on the first counted pass, so a later contact by the same racer is not counted again.
    arrived[racer] = true;
    ++arrivals;
    recordPlace(engine().store(), race, racer, arrivals);
    if (racer == 0) {
        showPlace(arrivals);
        if (banner) banner->show(arrivals, splitAgainstBest());
    } else if (arrivals == 4 && !arrived[0]) {
        // Four opponents ahead: the player can be nothing better than fifth.
        showPlace(5);
    }
}

}  // namespace qr
