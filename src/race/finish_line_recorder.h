#pragma once
// The finish line's trigger: each racer's finishing place and time, saved per racer. A racer
// finishes only when it drives through in the track's direction after the lap's last checkpoint.
#include <array>
#include <cstddef>

#include "platform/core/component.h"

namespace qr {

struct RaceState;
class CheckpointRecorder;

class FinishLineRecorder : public Component {
    QR_COMPONENT(FinishLineRecorder)
public:
    std::array<bool, 5> arrived{};  // in racer order: the player, opponents 1 to 4
    // Scene wiring: the race, which says when it is decided; none: never decided.
    RaceState* race = nullptr;
    int arrivals = 0;     // racers recorded here so far, in arrival order
    float totalTime = 0;  // game seconds of racing since the line became active

    // Scene wiring: the lap's last checkpoint; none on a track without checkpoints.
    CheckpointRecorder* lastCheckpoint = nullptr;

    // Finishing place of a racer in the fixed order, 0 until it has finished.
    int placeOf(size_t racer) const { return racer < places_.size() ? places_[racer] : 0; }
    // A racer's contact with the line: records it when this ends its lap. True when the racer
    // has finished, now or before.
    bool arrive(const SceneObject& racer);

protected:
    void onFirstRun() override;
    void onFrame() override;
    void onTriggerBegin(SceneObject& other) override;

private:
    std::array<int, 5> places_{};
};

}  // namespace qr
